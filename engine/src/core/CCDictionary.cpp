/*
 * Maps string keys and integer keys to retained objects, kept in two separate ordered maps, and
 * can load such a dictionary from an XML property-list file. Loading parses the file with
 * tinyxml2, then plistDict, plistArray and plistValue walk the element tree recursively. Dicts and
 * arrays become nested containers, and every scalar becomes a CCString holding its text. Any
 * malformed node aborts the whole load with a logged message and a null result. Setting a key
 * retains the new value and releases the one it replaces, and removing a key releases its value.
 */
#include "CCDictionary.h"

#include <tinyxml2.h>

#include <memory>

#include "CCArray.h"
#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CCString.h"

namespace cocos2d {

namespace {

// Declared ahead because plistDict and plistArray call it, and it calls them back for nested
// containers.
CCObject* plistValue(const tinyxml2::XMLElement* element);

// Children must come in key/value pairs. A non-key where a key belongs, a key with no following
// element, or a bad value all return null, and the partly filled dictionary is left to the
// autorelease pool that create registered it with.
CCDictionary* plistDict(const tinyxml2::XMLElement* element)
{
    CCDictionary* dict = CCDictionary::create();
    const tinyxml2::XMLElement* child = element->FirstChildElement();
    while (child) {
        if (std::string(child->Name()) != "key") {
            CCLog("plist: expected <key> in <dict>, found <%s>", child->Name());
            return nullptr;
        }
        const char* key = child->GetText();
        const tinyxml2::XMLElement* valueElement = child->NextSiblingElement();
        if (!valueElement) {
            CCLog("plist: key \"%s\" has no value", key ? key : "");
            return nullptr;
        }
        CCObject* value = plistValue(valueElement);
        if (!value)
            return nullptr;
        // An empty <key/> is stored under the empty string, and a repeated key overwrites the
        // earlier value.
        dict->setObject(value, key ? key : "");
        child = valueElement->NextSiblingElement();
    }
    return dict;
}

CCArray* plistArray(const tinyxml2::XMLElement* element)
{
    CCArray* array = CCArray::create();
    // Element order is kept, and one bad child fails the whole array.
    for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        CCObject* value = plistValue(child);
        if (!value)
            return nullptr;
        array->addObject(value);
    }
    return array;
}

CCObject* plistValue(const tinyxml2::XMLElement* element)
{
    const std::string name = element->Name();
    if (name == "dict")
        return plistDict(element);
    if (name == "array")
        return plistArray(element);
    // Booleans become "1" and "0". Numbers, dates and data keep their raw element text
    // unconverted, so <integer>42</integer> becomes "42".
    if (name == "true")
        return CCString::create("1");
    if (name == "false")
        return CCString::create("0");
    if (name == "string" || name == "integer" || name == "real" || name == "date" || name == "data") {
        const char* text = element->GetText();
        return CCString::create(text ? text : "");
    }
    CCLog("plist: unknown element <%s>", name.c_str());
    return nullptr;
}

} // namespace

CCDictionary::~CCDictionary() { removeAllObjects(); }

CCDictionary* CCDictionary::create()
{
    CCDictionary* dict = new CCDictionary();
    dict->autorelease();
    return dict;
}

CCDictionary* CCDictionary::createWithContentsOfFile(const char* path)
{
    if (!path || !*path) {
        CCLog("CCDictionary: no file name given");
        return nullptr;
    }
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    const std::string fullPath = files->fullPathForFilename(path);
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(files->getFileData(fullPath.c_str(), "rb", &size));
    if (!data) {
        CCLog("CCDictionary: cannot read \"%s\"", fullPath.c_str());
        return nullptr;
    }
    tinyxml2::XMLDocument document;
    if (document.Parse(reinterpret_cast<const char*>(data.get()), static_cast<size_t>(size)) != tinyxml2::XML_SUCCESS) {
        CCLog("CCDictionary: \"%s\" is not valid XML: %s", fullPath.c_str(), document.ErrorStr());
        return nullptr;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    // Both a <plist> wrapper and a bare <dict> root are accepted; under the wrapper, only its
    // first child element is examined.
    if (root && std::string(root->Name()) == "plist")
        root = root->FirstChildElement();
    if (!root || std::string(root->Name()) != "dict") {
        CCLog("CCDictionary: \"%s\" holds no top-level dictionary", fullPath.c_str());
        return nullptr;
    }
    CCDictionary* dict = plistDict(root);
    if (!dict)
        CCLog("CCDictionary: \"%s\" is not a valid property list", fullPath.c_str());
    return dict;
}

// The two maps are counted separately, so a string key "5" and an integer key 5 count as two
// entries.
unsigned int CCDictionary::count() const { return static_cast<unsigned int>(m_strMap.size() + m_intMap.size()); }

CCArray* CCDictionary::allKeys() const
{
    CCArray* keys = CCArray::create();
    for (const auto& entry : m_strMap)
        keys->addObject(CCString::create(entry.first));
    for (const auto& entry : m_intMap)
        keys->addObject(CCString::createWithFormat("%ld", static_cast<long>(entry.first)));
    return keys;
}

CCObject* CCDictionary::objectForKey(const std::string& key) const
{
    auto it = m_strMap.find(key);
    return it == m_strMap.end() ? nullptr : it->second;
}

CCObject* CCDictionary::objectForKey(intptr_t key) const
{
    auto it = m_intMap.find(key);
    return it == m_intMap.end() ? nullptr : it->second;
}

const CCString* CCDictionary::valueForKey(const std::string& key) const
{
    const CCString* value = dynamic_cast<const CCString*>(objectForKey(key));
    // When the key is missing or holds something other than a CCString, an empty autoreleased
    // string is returned, so callers never receive null.
    return value ? value : CCString::create("");
}

void CCDictionary::setObject(CCObject* object, const std::string& key)
{
    if (!object)
        return;
    object->retain(); // before releasing the old value: it may be the same object
    // For a new key, operator[] inserts a null slot, so old is null and nothing gets released.
    CCObject*& slot = m_strMap[key];
    CCObject* old = slot;
    slot = object;
    if (old)
        old->release();
}

void CCDictionary::setObject(CCObject* object, intptr_t key)
{
    if (!object)
        return;
    // The same order as in the string overload: retain first, because the old value may be the
    // same object.
    object->retain();
    CCObject*& slot = m_intMap[key];
    CCObject* old = slot;
    slot = object;
    if (old)
        old->release();
}

void CCDictionary::removeObjectForKey(const std::string& key)
{
    auto it = m_strMap.find(key);
    if (it == m_strMap.end())
        return;
    CCObject* old = it->second;
    m_strMap.erase(it);
    // Release comes after the erase, so any code that the release runs sees the entry already
    // gone.
    old->release();
}

void CCDictionary::removeObjectForKey(intptr_t key)
{
    auto it = m_intMap.find(key);
    if (it == m_intMap.end())
        return;
    CCObject* old = it->second;
    m_intMap.erase(it);
    old->release();
}

void CCDictionary::removeAllObjects()
{
    std::map<std::string, CCObject*> strings;
    std::map<intptr_t, CCObject*> ints;
    // Both maps are swapped out first, so destructors triggered by the releases below see an empty
    // dictionary.
    strings.swap(m_strMap);
    ints.swap(m_intMap);
    for (auto& entry : strings)
        entry.second->release();
    for (auto& entry : ints)
        entry.second->release();
}

} // namespace cocos2d

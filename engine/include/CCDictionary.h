#pragma once
#include <cstdint>
#include <map>
#include <string>
#include "CCObject.h"

namespace cocos2d {

class CCArray;
class CCString;

// Map from string or integer keys to retained objects; one dictionary uses one key kind.
class CCDictionary : public CCObject {
public:
    ~CCDictionary() override;
    static CCDictionary* create();
    // Reads an XML property list (dict/array/string/integer/real/true/false); null on failure.
    static CCDictionary* createWithContentsOfFile(const char* path);

    unsigned int count() const;
    CCArray* allKeys() const; // CCString keys, or CCString of the integer keys
    CCObject* objectForKey(const std::string& key) const;
    CCObject* objectForKey(intptr_t key) const;
    const CCString* valueForKey(const std::string& key) const; // empty string when absent
    void setObject(CCObject* object, const std::string& key);
    void setObject(CCObject* object, intptr_t key);
    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(intptr_t key);
    void removeAllObjects();

    const std::map<std::string, CCObject*>& stringEntries() const { return m_strMap; }
    const std::map<intptr_t, CCObject*>& intEntries() const { return m_intMap; }

private:
    std::map<std::string, CCObject*> m_strMap;
    std::map<intptr_t, CCObject*> m_intMap;
};

} // namespace cocos2d

/*
 * Loads sprite sheets written as XML property lists and keeps their frames by name, each with one
 * reference held by the cache. addSpriteFramesWithFile checks for the frames dictionary and the
 * metadata format and finds the texture. It then builds one frame per entry from its brace-written
 * rectangle, offset and source size. Sheets already read are remembered by full path, so loading
 * one twice does nothing; every removal clears that record so that removed frames can come back.
 * Lookups accept a frame name with or without ".png". The shared instance is created on first use
 * and deleted by purgeSharedSpriteFrameCache.
 */
#include "CCSpriteFrameCache.h"

#include <cstdlib>
#include <tinyxml2.h>
#include <vector>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CCSpriteFrame.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"

namespace cocos2d {

namespace {

CCSpriteFrameCache* s_sharedSpriteFrameCache = nullptr;

// Reads the numbers of "{{x,y},{w,h}}", "{x,y}" and the like, ignoring the braces.
std::vector<float> numbersIn(const char* text)
{
    std::vector<float> numbers;
    if (!text)
        return numbers;
    // Example: "{{2,4},{30,40}}" gives 2, 4, 30 and 40; a lone "." or "-" that strtof cannot read
    // is skipped one character at a time.
    const char* p = text;
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float value = std::strtof(p, &end);
            if (end == p) {
                ++p;
                continue;
            }
            numbers.push_back(value);
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

CCRect rectFromString(const char* text)
{
    std::vector<float> n = numbersIn(text);
    // Fewer than four numbers yields the zero rectangle, which the sprite's draw then skips.
    return n.size() >= 4 ? CCRect(n[0], n[1], n[2], n[3]) : CCRectZero;
}

CCPoint pointFromString(const char* text)
{
    std::vector<float> n = numbersIn(text);
    return n.size() >= 2 ? CCPoint(n[0], n[1]) : CCPointZero;
}

CCSize sizeFromString(const char* text)
{
    std::vector<float> n = numbersIn(text);
    return n.size() >= 2 ? CCSize(n[0], n[1]) : CCSizeZero;
}

// The value element that follows <key>name</key> in a property-list <dict>.
tinyxml2::XMLElement* dictValue(tinyxml2::XMLElement* dict, const char* name)
{
    if (!dict)
        return nullptr;
    // Only key elements are scanned, and the value is whatever element follows, so keys and values
    // must alternate as in a property list.
    for (tinyxml2::XMLElement* key = dict->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        const char* text = key->GetText();
        if (text && std::string(text) == name)
            return key->NextSiblingElement();
    }
    return nullptr;
}

const char* dictString(tinyxml2::XMLElement* dict, const char* name)
{
    tinyxml2::XMLElement* value = dictValue(dict, name);
    return value && std::string(value->Name()) == "string" ? value->GetText() : nullptr;
}

bool dictBool(tinyxml2::XMLElement* dict, const char* name)
{
    tinyxml2::XMLElement* value = dictValue(dict, name);
    // Anything but a true element, including a missing key, reads as false.
    return value && std::string(value->Name()) == "true";
}

std::string directoryOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    // Keeps the trailing slash: "ui/sheet.plist" gives "ui/", and a bare name gives "".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

CCSpriteFrameCache* CCSpriteFrameCache::sharedSpriteFrameCache()
{
    if (!s_sharedSpriteFrameCache)
        s_sharedSpriteFrameCache = new CCSpriteFrameCache();
    return s_sharedSpriteFrameCache;
}

void CCSpriteFrameCache::purgeSharedSpriteFrameCache()
{
    delete s_sharedSpriteFrameCache;
    s_sharedSpriteFrameCache = nullptr;
}

CCSpriteFrameCache::~CCSpriteFrameCache() { removeSpriteFrames(); }

bool CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist) { return addSpriteFramesWithFile(plist, nullptr); }

bool CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist, const char* textureFileName)
{
    if (!plist || !*plist) {
        CCLog("CCSpriteFrameCache: no sheet name given");
        return false;
    }
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    const std::string fullPath = files->fullPathForFilename(plist);
    // The sheet is already loaded, so nothing is read again and true is returned.
    if (m_loadedFiles.count(fullPath))
        return true;
    if (!files->isFileExist(fullPath)) {
        CCLog("CCSpriteFrameCache: cannot load sheet %s (no file %s)", plist, fullPath.c_str());
        return false;
    }
    unsigned long size = 0;
    unsigned char* bytes = files->getFileData(fullPath.c_str(), "rb", &size);
    if (!bytes)
        return false; // the reader has logged it
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLError parsed = doc.Parse(reinterpret_cast<const char*>(bytes), size);
    // Parse copies the text into the document, so the file bytes can be freed right after it.
    delete[] bytes;
    tinyxml2::XMLElement* root = parsed == tinyxml2::XML_SUCCESS ? doc.FirstChildElement("plist") : nullptr;
    tinyxml2::XMLElement* top = root ? root->FirstChildElement("dict") : nullptr;
    tinyxml2::XMLElement* frames = dictValue(top, "frames");
    if (!frames || std::string(frames->Name()) != "dict") {
        CCLog("CCSpriteFrameCache: cannot load sheet %s: not a sprite sheet (no frames dictionary)", plist);
        return false;
    }
    tinyxml2::XMLElement* metadata = dictValue(top, "metadata");
    int format = 0;
    if (tinyxml2::XMLElement* formatValue = dictValue(metadata, "format"))
        formatValue->QueryIntText(&format);
    // Only format 2 is read; a missing format reads as 0 and is refused.
    if (format != 2) {
        CCLog("CCSpriteFrameCache: cannot load sheet %s: sheet format %d is not supported", plist, format);
        return false;
    }

    // The texture sits beside the sheet: named in the metadata, else the sheet's own name as .png.
    std::string textureName;
    // An explicit texture name is used as given, without the sheet's directory.
    if (textureFileName && *textureFileName) {
        textureName = textureFileName;
    } else if (const char* named = dictString(metadata, "textureFileName")) {
        textureName = directoryOf(plist) + named;
    } else {
        // Example: "ui/sheet.plist" becomes "ui/sheet.png"; in "ui.d/sheet" the dot belongs to a
        // directory name, so nothing is cut and the result is "ui.d/sheet.png".
        textureName = plist;
        size_t dot = textureName.find_last_of('.');
        if (dot != std::string::npos && textureName.find('/', dot) == std::string::npos)
            textureName.erase(dot);
        textureName += ".png";
    }
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(textureName.c_str());
    // With no texture, nothing is added and the sheet is not recorded as loaded, so a later call
    // tries again.
    if (!texture) {
        // The texture cache has said why; this is only what follows from it.
        CCLog(kCCLogDebug, "CCSpriteFrameCache: sheet %s has no texture; its frames are not added", plist);
        return false;
    }

    for (tinyxml2::XMLElement* key = frames->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        tinyxml2::XMLElement* entry = key->NextSiblingElement();
        const char* name = key->GetText();
        // Entries with an empty key or a value that is not a dict are skipped without a log line.
        if (!name || !entry || std::string(entry->Name()) != "dict")
            continue;
        const char* frameText = dictString(entry, "frame");
        if (!frameText) {
            CCLog("CCSpriteFrameCache: frame %s of %s has no rectangle", name, plist);
            continue;
        }
        CCRect rect = rectFromString(frameText);
        CCPoint offset = pointFromString(dictString(entry, "offset"));
        const char* sourceText = dictString(entry, "sourceSize");
        // Without a sourceSize the frame is taken as untrimmed.
        CCSize sourceSize = sourceText ? sizeFromString(sourceText) : rect.size;
        bool rotated = dictBool(entry, "rotated");
        CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(texture, rect, rotated, offset, sourceSize);
        // A name already present is replaced, so the sheet loaded last wins.
        addSpriteFrame(frame, name);
    }
    m_loadedFiles.insert(fullPath);
    return true;
}

void CCSpriteFrameCache::addSpriteFrame(CCSpriteFrame* frame, const char* name)
{
    if (!frame || !name)
        return;
    // The new frame is retained before the old one is released, so re-adding the same frame under
    // its own name keeps it alive.
    frame->retain();
    auto it = m_frames.find(name);
    if (it != m_frames.end()) {
        it->second->release();
        it->second = frame;
    } else {
        m_frames[name] = frame;
    }
}

CCSpriteFrame* CCSpriteFrameCache::spriteFrameByName(const char* name)
{
    if (!name) {
        CCLog("CCSpriteFrameCache: no frame name given");
        return nullptr;
    }
    std::string key(name);
    auto it = m_frames.find(key);
    if (it == m_frames.end()) {
        // Sheets name frames with or without the image extension; accept either spelling.
        const std::string ext = ".png";
        // Example: when "hero.png" is missing, "hero" is tried, and "hero" tries "hero.png". The
        // name must be longer than ".png" to count as having the extension.
        bool hasExt = key.size() > ext.size() && key.compare(key.size() - ext.size(), ext.size(), ext) == 0;
        it = m_frames.find(hasExt ? key.substr(0, key.size() - ext.size()) : key + ext);
    }
    if (it == m_frames.end()) {
        CCLog("CCSpriteFrameCache: no sprite frame named %s", name);
        return nullptr;
    }
    return it->second;
}

void CCSpriteFrameCache::removeSpriteFrames()
{
    // The map is swapped out first so m_frames is already empty while the frames are released.
    std::map<std::string, CCSpriteFrame*> frames;
    frames.swap(m_frames);
    for (auto& entry : frames)
        entry.second->release();
    m_loadedFiles.clear();
}

void CCSpriteFrameCache::removeUnusedSpriteFrames()
{
    std::vector<CCSpriteFrame*> unused;
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // A count of one means only the cache holds the frame.
        if (it->second->retainCount() == 1) {
            unused.push_back(it->second);
            it = m_frames.erase(it);
        } else {
            ++it;
        }
    }
    // The frames are released after the loop, once the map no longer refers to them.
    for (CCSpriteFrame* frame : unused)
        frame->release();
    if (!unused.empty())
        m_loadedFiles.clear(); // a sheet missing some of its frames may be read again
}

void CCSpriteFrameCache::removeSpriteFrameByName(const char* name)
{
    if (!name)
        return;
    auto it = m_frames.find(name);
    if (it == m_frames.end())
        return;
    it->second->release();
    m_frames.erase(it);
    // Clearing the loaded files lets the sheet that held this frame be read again.
    m_loadedFiles.clear();
}

} // namespace cocos2d

#pragma once
#include <map>
#include <set>
#include <string>

namespace cocos2d {

class CCSpriteFrame;
class CCTexture2D;

// Named frames loaded from property-list sheets.
class CCSpriteFrameCache {
public:
    static CCSpriteFrameCache* sharedSpriteFrameCache();
    static void purgeSharedSpriteFrameCache();
    ~CCSpriteFrameCache();

    // Reads the sheet (format 2 "frames"/"metadata", texture named by metadata textureFileName or
    // the plist name with ".png"); a sheet already loaded is not read again. Errors are logged.
    // True when the sheet's frames are in the cache.
    bool addSpriteFramesWithFile(const char* plist);
    bool addSpriteFramesWithFile(const char* plist, const char* textureFileName);
    void addSpriteFrame(CCSpriteFrame* frame, const char* name);
    // Null and a log line when the name is unknown.
    CCSpriteFrame* spriteFrameByName(const char* name);
    void removeSpriteFrames();
    void removeUnusedSpriteFrames();
    void removeSpriteFrameByName(const char* name);

private:
    std::map<std::string, CCSpriteFrame*> m_frames;
    std::set<std::string> m_loadedFiles;
};

} // namespace cocos2d

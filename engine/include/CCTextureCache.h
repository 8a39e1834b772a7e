#pragma once
#include <map>
#include <string>
#include "CCObject.h"

namespace cocos2d {

class CCTexture2D;

// Textures by full path, shared by every sprite of the same image.
class CCTextureCache : public CCObject {
public:
    static CCTextureCache* sharedTextureCache();
    static void purgeSharedTextureCache();
    ~CCTextureCache() override;

    // Resolves the name through CCFileUtils. A missing or unreadable image is logged and gives null.
    CCTexture2D* addImage(const char* fileName);
    CCTexture2D* textureForKey(const char* key);
    void removeTexture(CCTexture2D* texture);
    void removeTextureForKey(const char* key);
    void removeAllTextures();
    // Drops every texture that only the cache still holds.
    void removeUnusedTextures();
    unsigned int textureCount() const { return static_cast<unsigned int>(m_textures.size()); }

private:
    std::map<std::string, CCTexture2D*> m_textures;
};

} // namespace cocos2d

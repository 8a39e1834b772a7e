#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include "CCObject.h"

namespace cocos2d {

class CCTexture2D;
class DecodedImageCache;

// Textures by full path, shared by every sprite of the same image. Beside them it keeps decoded
// images within a memory budget, so a texture dropped between screens or battles comes back
// without the file being read and decoded again.
class CCTextureCache : public CCObject {
public:
    static CCTextureCache* sharedTextureCache();
    static void purgeSharedTextureCache();
    // With this on, purging the shared cache hands its decoded images to the next shared cache
    // instead of dropping them: test fixtures reset the engine between cases that show the same
    // files, and decoding them again would be most of those tests' time. Off by default; turning
    // it off drops what was handed over.
    static void setKeepsDecodedImagesAcrossPurge(bool keep);
    CCTextureCache();
    ~CCTextureCache() override;

    // Resolves the name through CCFileUtils. A missing or unreadable image is logged and gives null.
    CCTexture2D* addImage(const char* fileName);
    CCTexture2D* textureForKey(const char* key);
    void removeTexture(CCTexture2D* texture);
    void removeTextureForKey(const char* key);
    void removeAllTextures();
    // Drops every texture that only the cache still holds. Their decoded images stay within the
    // budget below.
    void removeUnusedTextures();
    unsigned int textureCount() const { return static_cast<unsigned int>(m_textures.size()); }

    // Pixel bytes of decoded images kept for re-use, images that textures still show included.
    static constexpr std::size_t kDefaultDecodedImageBudget = 64u * 1024u * 1024u;
    void setDecodedImageBudget(std::size_t bytes);
    std::size_t decodedImageBudget() const;
    std::size_t decodedImageBytes() const;
    // Of those, the bytes of images no texture shows: what keeping them costs.
    std::size_t unusedDecodedImageBytes() const;
    unsigned int decodedImageCount() const;
    // Forgets the kept images no texture shows (the next use of them decodes the file again).
    void removeUnusedDecodedImages();
    // Image files decoded since the cache was made, and textures made from kept images instead.
    std::uint64_t imagesDecoded() const { return m_imagesDecoded; }
    std::uint64_t decodedImageHits() const;

private:
    std::map<std::string, CCTexture2D*> m_textures;
    std::unique_ptr<DecodedImageCache> m_decoded;
    std::uint64_t m_imagesDecoded = 0;
};

} // namespace cocos2d

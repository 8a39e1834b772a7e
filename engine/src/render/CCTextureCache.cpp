/*
 * Keeps one texture per full image path and creates it on the first addImage. The decoded image is
 * reused from a DecodedImageCache when the file's size and modification time still match;
 * otherwise the file is read and decoded again. The cache holds one reference per texture. The
 * remove functions drop that reference and then trim the decoded cache, because images used only
 * by those textures may now go. purgeSharedTextureCache releases the shared instance; after
 * setKeepsDecodedImagesAcrossPurge(true), it first hands the decoded images over to the next
 * shared instance.
 */
#include "CCTextureCache.h"

#include <vector>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CCImage.h"
#include "CCTexture2D.h"
#include "DecodedImageCache.h"

namespace cocos2d {

namespace {
CCTextureCache* s_sharedTextureCache = nullptr;
bool s_keepDecodedAcrossPurge = false;
// What the last purged shared cache handed over, for the next one.
std::unique_ptr<DecodedImageCache> s_handedOver;
} // namespace

CCTextureCache* CCTextureCache::sharedTextureCache()
{
    if (!s_sharedTextureCache)
        s_sharedTextureCache = new CCTextureCache();
    return s_sharedTextureCache;
}

void CCTextureCache::purgeSharedTextureCache()
{
    if (s_sharedTextureCache && s_keepDecodedAcrossPurge) {
        // Moved out and replaced with an empty cache, so the destructor's clear does not empty
        // what is handed over.
        s_handedOver = std::move(s_sharedTextureCache->m_decoded);
        s_sharedTextureCache->m_decoded = std::make_unique<DecodedImageCache>();
    }
    if (s_sharedTextureCache)
        s_sharedTextureCache->release();
    s_sharedTextureCache = nullptr;
    // The textures that showed them are gone with the cache.
    if (s_handedOver)
        s_handedOver->trim();
}

void CCTextureCache::setKeepsDecodedImagesAcrossPurge(bool keep)
{
    s_keepDecodedAcrossPurge = keep;
    // Turning keeping off drops anything already handed over.
    if (!keep)
        s_handedOver.reset();
}

CCTextureCache::CCTextureCache()
{
    // A handover is taken only while keeping is still on; otherwise any leftover is dropped.
    if (s_handedOver && s_keepDecodedAcrossPurge) {
        m_decoded = std::move(s_handedOver);
    } else {
        s_handedOver.reset();
        m_decoded = std::make_unique<DecodedImageCache>();
    }
    // The budget is reset to the default, even for a handed-over cache.
    m_decoded->setBudget(kDefaultDecodedImageBudget);
}

CCTextureCache::~CCTextureCache()
{
    removeAllTextures();
    m_decoded->clear();
}

CCTexture2D* CCTextureCache::addImage(const char* fileName)
{
    if (!fileName || !*fileName) {
        CCLog("CCTextureCache: cannot load image with an empty name");
        return nullptr;
    }
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    const std::string fullPath = files->fullPathForFilename(fileName);
    auto found = m_textures.find(fullPath);
    // Textures are keyed by full path, so two spellings of one file share a texture.
    if (found != m_textures.end())
        return found->second;

    // One log line per failure: the file's absence is checked here so the reader stays quiet.
    DecodedImageCache::FileStamp stamp;
    if (!DecodedImageCache::stampOf(fullPath, stamp)) {
        CCLog("CCTextureCache: cannot load image %s (no file %s)", fileName, fullPath.c_str());
        return nullptr;
    }
    // A hit skips reading and decoding; a stale entry is dropped inside find.
    CCImage* image = m_decoded->find(fullPath, stamp);
    if (image) {
        // This matches the creation reference of a fresh decode, so the single release below suits
        // both paths.
        image->retain();
    } else {
        unsigned long size = 0;
        unsigned char* bytes = files->getFileData(fullPath.c_str(), "rb", &size);
        if (!bytes)
            return nullptr; // the reader has logged the file and the reason
        image = new CCImage();
        const bool decoded = image->initWithImageData(bytes, static_cast<long>(size));
        delete[] bytes;
        if (!decoded) {
            CCLog("CCTextureCache: cannot load image %s (unreadable %s: %s)", fileName, fullPath.c_str(),
                  image->getDecodeError().empty() ? "no image in it" : image->getDecodeError().c_str());
            image->release();
            return nullptr;
        }
        ++m_imagesDecoded;
        // The decoded cache takes its own reference, so the image outlives this texture.
        m_decoded->insert(fullPath, stamp, image);
    }
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithImage(image);
    texture->setPath(fullPath);
    image->release();
    m_textures[fullPath] = texture; // the cache keeps the first reference
    return texture;
}

CCTexture2D* CCTextureCache::textureForKey(const char* key)
{
    if (!key)
        return nullptr;
    auto it = m_textures.find(key);
    // The key is tried as given, then as a full path.
    if (it == m_textures.end())
        it = m_textures.find(CCFileUtils::sharedFileUtils()->fullPathForFilename(key));
    return it == m_textures.end() ? nullptr : it->second;
}

void CCTextureCache::removeTexture(CCTexture2D* texture)
{
    if (!texture)
        return;
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->second == texture) {
            m_textures.erase(it);
            texture->release();
            // This texture's image may now be used by nothing but the decoded cache, so it may be
            // trimmed.
            m_decoded->trim();
            return;
        }
    }
}

void CCTextureCache::removeTextureForKey(const char* key)
{
    CCTexture2D* texture = textureForKey(key);
    if (texture)
        removeTexture(texture);
}

void CCTextureCache::removeAllTextures()
{
    std::map<std::string, CCTexture2D*> textures;
    textures.swap(m_textures);
    for (auto& entry : textures)
        entry.second->release();
    m_decoded->trim();
}

void CCTextureCache::removeUnusedTextures()
{
    std::vector<CCTexture2D*> unused;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of one means only this cache holds the texture.
        if (it->second->retainCount() == 1) {
            unused.push_back(it->second);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
    for (CCTexture2D* texture : unused)
        texture->release();
    m_decoded->trim();
}

void CCTextureCache::setDecodedImageBudget(std::size_t bytes) { m_decoded->setBudget(bytes); }

std::size_t CCTextureCache::decodedImageBudget() const { return m_decoded->budget(); }

std::size_t CCTextureCache::decodedImageBytes() const { return m_decoded->bytes(); }

std::size_t CCTextureCache::unusedDecodedImageBytes() const { return m_decoded->unusedBytes(); }

unsigned int CCTextureCache::decodedImageCount() const { return static_cast<unsigned int>(m_decoded->imageCount()); }

void CCTextureCache::removeUnusedDecodedImages() { m_decoded->dropUnused(); }

std::uint64_t CCTextureCache::decodedImageHits() const { return m_decoded->hits(); }

} // namespace cocos2d

#include <cstdint>
#include <fstream>
#include <sys/resource.h>

#include "RenderTestSupport.h"

using namespace cocos2d;

namespace {

using CCTextureCacheTest = RenderFixture;

TEST_F(CCTextureCacheTest, TextureKnowsItsPixelSize)
{
    const std::string path = writeSolidPng("wide.png", 100, 50, rgba(255, 0, 0));
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(path.c_str());
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(100u, texture->getPixelsWide());
    EXPECT_EQ(50u, texture->getPixelsHigh());
    EXPECT_EQ(CCSize(100, 50), texture->getContentSize());
    EXPECT_EQ(path, texture->getPath());
}

TEST_F(CCTextureCacheTest, OneTexturePerFullPath)
{
    // A name relative to the resource directory and its full path are the same image.
    CCFileUtils::sharedFileUtils()->setResourceDirectory(dataDir());
    const std::string path = writeSolidPng("shared.png", 4, 4, rgba(0, 255, 0));
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    CCTexture2D* byName = cache->addImage("shared.png");
    ASSERT_NE(nullptr, byName);
    EXPECT_EQ(byName, cache->addImage("shared.png"));
    EXPECT_EQ(byName, cache->addImage(path.c_str()));
    EXPECT_EQ(byName, cache->textureForKey("shared.png"));
    EXPECT_EQ(1u, cache->textureCount());
}

TEST_F(CCTextureCacheTest, RemoveUnusedTexturesKeepsOnlyTexturesOthersHold)
{
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    const std::string used = writeSolidPng("used.png", 4, 4, rgba(255, 0, 0));
    const std::string unused = writeSolidPng("unused.png", 4, 4, rgba(0, 0, 255));
    CCSprite* holder = CCSprite::create(used.c_str());
    holder->retain();
    ASSERT_NE(nullptr, cache->addImage(unused.c_str()));
    ASSERT_EQ(2u, cache->textureCount());

    cache->removeUnusedTextures();
    EXPECT_EQ(1u, cache->textureCount());
    EXPECT_EQ(holder->getTexture(), cache->textureForKey(used.c_str()));
    EXPECT_EQ(nullptr, cache->textureForKey(unused.c_str()));

    holder->release();
    CCPoolManager::sharedPoolManager()->pop(); // the sprite's autorelease reference
    cache->removeUnusedTextures();
    EXPECT_EQ(0u, cache->textureCount());
}

TEST_F(CCTextureCacheTest, MissingOrCorruptImageIsOneLogLineAndNull)
{
    const std::string corrupt = dataDir() + "/corrupt.png";
    std::ofstream(corrupt) << "\x89PNG but not really";
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    for (const std::string& name : {std::string("no_such_image-hd.png"), corrupt}) {
        const size_t before = logLines().size();
        EXPECT_EQ(nullptr, cache->addImage(name.c_str())) << name;
        ASSERT_EQ(before + 1, logLines().size()) << name;
        EXPECT_NE(std::string::npos, logLines().back().find("cannot load image " + name)) << logLines().back();
    }
    EXPECT_EQ(0u, cache->textureCount());
    EXPECT_EQ(nullptr, cache->addImage(""));
}

// A few hundred bytes that declare a picture of width x height: a PNG signature and IHDR, or a
// JPEG start and frame header, followed by junk where the pixels would be.
std::string imageDeclaring(bool png, uint32_t width, uint32_t height)
{
    std::string bytes;
    auto be32 = [&bytes](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((v >> shift) & 0xFF);
    };
    auto be16 = [&bytes](uint32_t v) {
        bytes += static_cast<char>((v >> 8) & 0xFF);
        bytes += static_cast<char>(v & 0xFF);
    };
    if (png) {
        bytes = std::string("\x89PNG\r\n\x1a\n", 8);
        be32(13);
        bytes += "IHDR";
        be32(width);
        be32(height);
        bytes += std::string("\x08\x06\x00\x00\x00", 5);
        be32(0); // checksum
    } else {
        bytes = std::string("\xFF\xD8\xFF\xE0", 4);
        be16(16);
        bytes += std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14);
        bytes += std::string("\xFF\xC0", 2);
        be16(17);
        bytes += '\x08';
        be16(height);
        be16(width);
        bytes += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    }
    return bytes + std::string(400, '\x55');
}

TEST_F(CCTextureCacheTest, ImageLargerThanTheRendererCanDrawIsRefusedFromItsHeader)
{
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    const struct {
        const char* name;
        bool png;
        uint32_t width, height;
    } cases[] = {
        {"huge.png", true, 20000, 20000},
        {"wide.png", true, 8193, 4},
        {"huge.jpg", false, 20000, 20000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dataDir() + "/" + c.name;
        std::ofstream(path, std::ios::binary) << imageDeclaring(c.png, c.width, c.height);
        rusage before {};
        getrusage(RUSAGE_SELF, &before);
        const size_t lines = logLines().size();
        EXPECT_EQ(nullptr, cache->addImage(path.c_str()));
        rusage after {};
        getrusage(RUSAGE_SELF, &after);
        // Decoding would have taken width x height x 4 bytes (1.6 GB for the big ones) first.
        EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024);
        ASSERT_EQ(lines + 1, logLines().size());
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_NE(std::string::npos, logLines().back().find(size + " is larger than the renderer can draw (at most 8192x8192)"))
            << logLines().back();
    }
    EXPECT_EQ(0u, cache->textureCount());
}

TEST_F(CCTextureCacheTest, ImageAtTheRenderersLimitStillLoads)
{
    const std::string path = dataDir() + "/edge.png";
    CCImage* image = new CCImage();
    std::vector<uint8_t> pixels(static_cast<size_t>(8192) * 2 * 4, 0xFF);
    ASSERT_TRUE(image->initWithRawData(pixels.data(), 8192, 2));
    ASSERT_TRUE(image->saveToFile(path.c_str()));
    image->release();
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(path.c_str());
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(8192u, texture->getPixelsWide());
}

TEST_F(CCTextureCacheTest, BlankTextureIsSmallOpaqueWhite)
{
    CCTexture2D* blank = CCTexture2D::blankTexture();
    ASSERT_NE(nullptr, blank);
    EXPECT_EQ(blank, CCTexture2D::blankTexture());
    EXPECT_GT(blank->getPixelsWide(), 0u);
    EXPECT_LE(blank->getPixelsWide(), 8u);
    ASSERT_NE(nullptr, blank->getImage());
    for (uint8_t v : blank->getImage()->getData())
        EXPECT_EQ(255, v);
}

TEST_F(CCTextureCacheTest, PurgeDropsCacheAndSpritesKeepTheirTexture)
{
    const std::string path = writeSolidPng("kept.png", 4, 4, rgba(255, 0, 0));
    CCSprite* sprite = CCSprite::create(path.c_str());
    sprite->retain();
    CCTextureCache::purgeSharedTextureCache();
    EXPECT_EQ(0u, CCTextureCache::sharedTextureCache()->textureCount());
    EXPECT_EQ(4u, sprite->getTexture()->getPixelsWide()); // still alive, held by the sprite
    sprite->release();
}

} // namespace

#include <cstdint>
#include <cstdio>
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
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        const size_t lines = logLines().size();
        EXPECT_EQ(nullptr, cache->addImage(path.c_str()));
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        // Decoding would have taken width x height x 4 bytes (1.6 GB for the big ones) first.
        EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024);
        ASSERT_EQ(lines + 1, logLines().size());
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_NE(std::string::npos,
                  logLines().back().find(size + " is larger than the renderer can draw (at most 8192x8192)"))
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

// ---------------------------------------------------------------------------------------------
// Decoded images kept between screens

TEST_F(CCTextureCacheTest, DroppedTextureComesBackFromItsKeptPixelsWithoutDecoding)
{
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    const std::string path = writePng("kept.png", 6, 4, [](int x, int y) { return rgba(40 * x, 60 * y, 200, 255); });
    CCTexture2D* first = cache->addImage(path.c_str());
    ASSERT_NE(nullptr, first);
    const std::vector<uint8_t> pixels = first->getImage()->getData();
    EXPECT_EQ(1u, cache->imagesDecoded());

    cache->removeUnusedTextures();
    ASSERT_EQ(0u, cache->textureCount());
    EXPECT_EQ(1u, cache->decodedImageCount());
    CCTexture2D* again = cache->addImage(path.c_str());
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(1u, cache->imagesDecoded());
    EXPECT_EQ(1u, cache->decodedImageHits());
    EXPECT_EQ(6u, again->getPixelsWide());
    EXPECT_EQ(4u, again->getPixelsHigh());
    EXPECT_EQ(pixels, again->getImage()->getData());
    EXPECT_EQ(path, again->getPath());
}

TEST_F(CCTextureCacheTest, KeptImagesStayWithinTheBudgetAndTheLeastRecentlyUsedGoFirst)
{
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    const size_t imageBytes = 8 * 8 * 4;
    cache->setDecodedImageBudget(2 * imageBytes);
    std::vector<std::string> paths;
    for (const char* name : {"a.png", "b.png", "c.png"})
        paths.push_back(writeSolidPng(name, 8, 8, rgba(name[0], 0, 0)));
    // a is shown the whole time; b and c come and go.
    CCSprite* shown = CCSprite::create(paths[0].c_str());
    shown->retain();
    for (int i = 1; i < 3; ++i) {
        ASSERT_NE(nullptr, cache->addImage(paths[static_cast<size_t>(i)].c_str()));
        cache->removeUnusedTextures();
    }
    // Over budget, only images no texture shows can go: b, the least recently used, went; a stays.
    EXPECT_EQ(2 * imageBytes, cache->decodedImageBytes());
    EXPECT_EQ(imageBytes, cache->unusedDecodedImageBytes());
    const std::uint64_t decoded = cache->imagesDecoded();
    ASSERT_NE(nullptr, cache->addImage(paths[2].c_str()));
    EXPECT_EQ(decoded, cache->imagesDecoded()) << "c was kept";
    ASSERT_NE(nullptr, cache->addImage(paths[1].c_str()));
    EXPECT_EQ(decoded + 1, cache->imagesDecoded()) << "b was let go";

    // While textures show all three, nothing can go even over budget; once none does, the cache
    // comes back within it.
    EXPECT_EQ(3 * imageBytes, cache->decodedImageBytes());
    shown->release();
    CCPoolManager::sharedPoolManager()->pop();
    cache->removeUnusedTextures();
    EXPECT_EQ(2 * imageBytes, cache->decodedImageBytes());
    // A budget of nothing keeps nothing that is not shown.
    cache->setDecodedImageBudget(0);
    EXPECT_EQ(0u, cache->decodedImageBytes());
    EXPECT_EQ(0u, cache->decodedImageCount());
}

TEST_F(CCTextureCacheTest, RewrittenImageFileIsReadAgainNotTakenFromKeptPixels)
{
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    const std::string path = writeSolidPng("changing.png", 4, 4, rgba(255, 0, 0));
    ASSERT_NE(nullptr, cache->addImage(path.c_str()));
    cache->removeUnusedTextures();
    writeSolidPng("changing.png", 5, 3, rgba(0, 0, 255));
    CCTexture2D* texture = cache->addImage(path.c_str());
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(2u, cache->imagesDecoded());
    EXPECT_EQ(5u, texture->getPixelsWide());
    EXPECT_EQ(0, texture->getImage()->getData()[0]);
    EXPECT_EQ(255, texture->getImage()->getData()[2]);
    // A file gone since is missing, whatever was kept of it.
    cache->removeUnusedTextures();
    std::remove(path.c_str());
    const size_t lines = logLines().size();
    EXPECT_EQ(nullptr, cache->addImage(path.c_str()));
    EXPECT_EQ(lines + 1, logLines().size());
}

TEST_F(CCTextureCacheTest, TextureRemadeFromKeptPixelsDrawsTheSame)
{
    const std::string path = writePng("drawn.png", 40, 30, [](int x, int y) {
        return rgba(6 * x, 8 * y, (x * y) & 255, x < 4 ? 0 : (y < 10 ? 128 : 255));
    });
    auto draw = [&] {
        CCSprite* sprite = CCSprite::create(path.c_str());
        sprite->setPosition(100, 100);
        sprite->setScale(1.5f);
        scene->addChild(sprite);
        renderFrame();
        std::vector<ccColor4B> frame;
        for (int y = 0; y < renderedHeight; ++y)
            for (int x = 0; x < renderedWidth; ++x)
                frame.push_back(atPixel(x, y));
        sprite->removeFromParent();
        return frame;
    };
    const std::vector<ccColor4B> decoded = draw();
    CCPoolManager::sharedPoolManager()->pop();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    ASSERT_EQ(0u, CCTextureCache::sharedTextureCache()->textureCount());
    const std::vector<ccColor4B> kept = draw();
    EXPECT_EQ(1u, CCTextureCache::sharedTextureCache()->imagesDecoded());
    ASSERT_EQ(decoded.size(), kept.size());
    int differing = 0;
    for (size_t i = 0; i < kept.size(); ++i)
        differing += colorNear(kept[i], decoded[i], 0) ? 0 : 1;
    EXPECT_EQ(0, differing);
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

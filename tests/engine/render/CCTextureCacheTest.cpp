#include <fstream>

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

/*
 * Tests GameLayer's static animation cache, which is keyed by animation name. Each actor type from
 * 1 to 25 maps to one name. preloadAnimations fills the cache for every type, and loadAnimation
 * adds a single name. animationForType looks a type up, giving null before the preload and for any
 * type outside 1 to 25. A name already cached is not read from disk again. A missing file still
 * yields an animation that answers -1 for its frames.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "ActorTypes.h"
#include "BattleTestSupport.h"
#include "GameLayer.h"
#include "PPActor.h"
#include "PPAnimation.h"

using namespace cocos2d;

namespace {

class GameLayerAnimationCacheTest : public BattleFixture {};

TEST_F(GameLayerAnimationCacheTest, PreloadLoadsAll25AndLooksThemUpByType)
{
    usePhone();
    // Each file gets as many frames as its type number, so a lookup shows which file it read.
    for (int type = 1; type <= 25; ++type) {
        std::vector<std::vector<int16_t>> actions = {{0}};
        writeBytes(resPath(std::string(actorAnimationName(type)) + ".dat"),
                   encodeAnimation(steppedAnimation(type, actions)));
    }
    EXPECT_EQ(GameLayer::animationForType(1), nullptr); // nothing before the preload
    GameLayer* layer = GameLayer::create();
    layer->preloadAnimations();
    ASSERT_NE(GameLayer::animationCache, nullptr);
    EXPECT_EQ(GameLayer::animationCache->count(), 25u);

    std::set<PPAnimation*> distinct;
    for (int type = 1; type <= 25; ++type) {
        PPAnimation* a = GameLayer::animationForType(type);
        ASSERT_NE(a, nullptr) << type;
        EXPECT_EQ(a->frameCount, type) << a->name;
        distinct.insert(a);
    }
    EXPECT_EQ(distinct.size(), 25u);
    EXPECT_EQ(GameLayer::animationForType(12)->name, "xiahoujie");
    EXPECT_EQ(GameLayer::animationForType(13)->name, "lidian");
    EXPECT_EQ(GameLayer::animationForType(21)->name, "caoren");
    for (int outside : {0, 26, -1})
        EXPECT_EQ(GameLayer::animationForType(outside), nullptr) << outside;
}

TEST_F(GameLayerAnimationCacheTest, LoadingACachedNameDoesNotReadTheFileAgain)
{
    usePhone();
    writeBytes(resPath("jian.dat"), encodeAnimation(steppedAnimation(2, {{0, 1}})));
    GameLayer* layer = GameLayer::create();
    layer->loadAnimation("jian");
    CCDictionary* cache = GameLayer::animationCache;
    PPAnimation* first = static_cast<PPAnimation*>(cache->objectForKey(std::string("jian")));
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->frameCount, 2);

    // With the file gone, the second load and the preload can only succeed by finding the cached
    // animation, whose two frames must be unchanged.
    std::remove(resPath("jian.dat").c_str());
    layer->loadAnimation("jian");
    layer->preloadAnimations(); // also finds it cached
    EXPECT_EQ(cache->objectForKey(std::string("jian")), first);
    EXPECT_EQ(first->frameCount, 2);
    EXPECT_EQ(GameLayer::animationForType(kActorArrow), first);

    // Two actors of the type share the one animation.
    PPActor* a = new PPActor();
    PPActor* b = new PPActor();
    a->initActor(GameLayer::animationForType(kActorArrow), kActorArrow, layer);
    b->initActor(GameLayer::animationForType(kActorArrow), kActorArrow, layer);
    EXPECT_EQ(a->animation, b->animation);
    a->release();
    b->release();
}

TEST_F(GameLayerAnimationCacheTest, MissingFilesStillGiveEmptyAnimations)
{
    usePhone();
    GameLayer* layer = GameLayer::create();
    layer->preloadAnimations();
    for (int type = 1; type <= 25; ++type) {
        PPAnimation* a = GameLayer::animationForType(type);
        ASSERT_NE(a, nullptr);
        // With no file on disk, frame 0 of action 0 reads -1 instead of the lookup returning null.
        EXPECT_EQ(a->getFrame(0, 0), -1);
    }
}

// The hero types end at 5 and the enemy types at 21. Type 26 has no animation name. The preload
// order, taken as a set, names the same 25 animations as types 1 to 25.
TEST(ActorTypesTest, RolesOfTheTypes)
{
    std::set<int> large;
    for (int type = 1; type <= 25; ++type)
        if (hasLargeShadow(type))
            large.insert(type);
    EXPECT_EQ(large, (std::set<int>{12, 13, 14, 15, 19, 20, 21}));
    EXPECT_TRUE(isHeroType(5));
    EXPECT_FALSE(isHeroType(6));
    EXPECT_TRUE(isEnemyType(21));
    EXPECT_FALSE(isEnemyType(22));
    EXPECT_EQ(actorAnimationName(26), nullptr);
    // The preload order names every type exactly once.
    std::set<std::string> preloaded(std::begin(kAnimationPreloadOrder), std::end(kAnimationPreloadOrder));
    std::set<std::string> typed;
    for (int type = 1; type <= 25; ++type)
        typed.insert(actorAnimationName(type));
    EXPECT_EQ(preloaded, typed);
    EXPECT_EQ(preloaded.size(), 25u);
}

} // namespace

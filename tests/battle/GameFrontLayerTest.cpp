/*
 * Builds the front layer of item sprites for each level on the phone and tablet layouts and checks
 * how it places them. For each item, initWithLevel stores the x as a string formatted from x * k
 * and adds one sprite to the layer. updatePosition then offsets every item by the camera: with the
 * camera at 100, each item sits at x * k - 100 and half the window height. Levels 4 to 6 build no
 * items.
 */
#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "GameFrontLayer.h"
#include "GameHelpers.h"

using namespace cocos2d;

namespace {

class GameFrontLayerTest : public BattleFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(GameFrontLayerTest, BuildsTheLevelsItemsAndScrollsThemWithTheCamera)
{
    if (GetParam())
        useTablet();
    else
        usePhone();
    const double k = getScaleY();
    struct Case {
        int level;
        std::vector<double> xs;
    };
    const Case cases[] = {
        {1, {91.5, 904.5, 2031.5, 3360.5}},
        {2, {529, 1424, 2540.5, 3981.5}},
        {3, {529, 1424, 2071.5}},
        {4, {}},
        {5, {}},
        {6, {}},
        {7, {1529, 3424, 4571.5, 36.75, 941.5}},
    };
    // The item images are written first, so every sprite has a texture to load; a level with no
    // items writes nothing.
    for (const Case& c : cases) {
        for (std::size_t n = 1; n <= c.xs.size(); ++n)
            writePng(resPath("item" + std::to_string(c.level) + "_" + std::to_string(n) + "-hd.png"), 4, 4, 0, 90, 0);
        GameFrontLayer* front = GameFrontLayer::create();
        ASSERT_EQ(front->initWithLevel(c.level, 3), front);
        ASSERT_EQ(front->items->count(), c.xs.size()) << c.level;
        ASSERT_EQ(front->itemXs->count(), c.xs.size()) << c.level;
        EXPECT_EQ(front->getChildrenCount(), c.xs.size());
        // A camera at x 100 moves every item 100 points left of its stored x.
        front->updatePosition(100.0f, 0.0f);
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            char text[64];
            snprintf(text, sizeof text, "%f", c.xs[i] * k);
            EXPECT_STREQ(static_cast<CCString*>(front->itemXs->objectAtIndex(i))->getCString(), text);
            CCSprite* item = static_cast<CCSprite*>(front->items->objectAtIndex(i));
            EXPECT_EQ(item->getParent(), front);
            EXPECT_NEAR(item->getPositionX(), c.xs[i] * k - 100.0, 0.001) << c.level << "/" << i;
            EXPECT_FLOAT_EQ(item->getPositionY(), getWinHeight() / 2);
            // 1.25 x background scale, stored halved on phones.
            EXPECT_FLOAT_EQ(item->getScaleX(), GetParam() ? 1.5f : 0.625f);
            EXPECT_NE(item->getTexture(), nullptr);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, GameFrontLayerTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "tablet" : "phone"; });

} // namespace

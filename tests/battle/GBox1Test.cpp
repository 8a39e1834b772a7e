#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "GBox1.h"
#include "GEffect.h"
#include "PPAnimation.h"

using namespace cocos2d;

namespace {

class GBox1Test : public BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        usePhone();
        // Action 0 intact, 1 breaking over 7 steps, 2..8 an item lying (frame = item).
        installAnimation("mutong",
                         steppedAnimation(9, {{0}, {1, 1, 1, 1, 1, 1, 1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}}));
        animation = PPAnimation::create();
        ASSERT_TRUE(animation->loadFile("mutong"));
        scene = CCLayer::create();
    }

    GBox1* makeBox(int item)
    {
        GBox1* box = GBox1::create(animation, 25, scene);
        box->setDropItem(item);
        box->setPosition(40, 80);
        box->setAction(0);
        box->update();
        return box;
    }

    // Steps the box as the background layer does; the number of ticks it stayed.
    int stepUntilGone(GBox1* box, int limit)
    {
        for (int t = 0; t < limit; ++t) {
            if (!box->updateBox())
                return t;
            box->update();
        }
        return limit;
    }

    PPAnimation* animation = nullptr;
    CCLayer* scene = nullptr;
};

TEST_F(GBox1Test, InitBindsTheBoxAtFiveTicksPerFrame)
{
    GBox1* box = makeBox(0);
    EXPECT_EQ(box->ticksPerFrame, 5);
    EXPECT_EQ(box->type, kActorBox);
    EXPECT_EQ(box->container->getParent(), scene);
    EXPECT_EQ(box->spritePool->count(), 1u);
    // Intact, it just stays.
    EXPECT_EQ(stepUntilGone(box, 100), 100);
    EXPECT_EQ(box->action, GBox1::kActionIntact);
}

TEST_F(GBox1Test, EmptyBoxVanishesTheStepAfterItBursts)
{
    GBox1* box = makeBox(0);
    box->hit();
    EXPECT_EQ(box->action, GBox1::kActionBreaking);
    // Steps 0..4 take 25 ticks; step 5 is reached by the 25th update, seen by the next box step,
    // and the box is gone on the step after that.
    EXPECT_EQ(stepUntilGone(box, 100), 26);
    EXPECT_EQ(box->dropItem, -1);
}

TEST_F(GBox1Test, ItemBoxShowsItsItemAndKeepsPlayingIt)
{
    GBox1* box = makeBox(6);
    box->hit();
    EXPECT_EQ(stepUntilGone(box, 100), 100);
    EXPECT_EQ(box->action, 6);
    EXPECT_EQ(box->frame, 6);
    EXPECT_EQ(box->dropItem, 6);
    // A hero takes the item.
    box->dropItem = -1;
    EXPECT_FALSE(box->updateBox());
}

TEST_F(GBox1Test, EffectsRunTheirCellsTwoStepsEach)
{
    writePng(resPath("attackEffect-hd.png"), 300, 100, 255, 255, 0);
    writePng(resPath("bloodEffect-hd.png"), 1350, 85, 200, 0, 0);
    struct Case {
        int kind;
        int trueSteps;
        float cellWidth, cellHeight;
    };
    for (const Case& c : {Case{GEffect::kSpark, 5, 100.0f, 100.0f}, Case{GEffect::kBlood, 9, 270.0f, 85.0f}}) {
        GEffect* effect = GEffect::create(c.kind);
        ASSERT_NE(effect, nullptr);
        EXPECT_FLOAT_EQ(effect->getScaleX(), 0.5f); // scale 1 through the phone's halving
        EXPECT_FLOAT_EQ(effect->getTextureRect().origin.x, 0.0f);
        EXPECT_FLOAT_EQ(effect->getTextureRect().size.width, c.cellWidth);
        EXPECT_FLOAT_EQ(effect->getTextureRect().size.height, c.cellHeight);
        std::vector<float> cellXs;
        int trueSteps = 0;
        while (effect->nextFrame()) {
            ++trueSteps;
            cellXs.push_back(effect->getTextureRect().origin.x);
            ASSERT_LT(trueSteps, 100);
        }
        EXPECT_EQ(trueSteps, c.trueSteps) << c.kind;
        // First step keeps cell 0, then each cell shows for two steps.
        for (int i = 0; i < trueSteps; ++i)
            EXPECT_FLOAT_EQ(cellXs[static_cast<std::size_t>(i)], ((i + 1) / 2) * c.cellWidth) << c.kind << "/" << i;
    }
}

} // namespace

#include <algorithm>

#include "BattleDriver.h"
#include "GPlayer.h"
#include "SelectionScreensFixture.h"

using namespace cocos2d;

namespace {

// Writes pictures of a battle just set up, its pause panel, its result panel and its game-over
// panel on a wide phone and a tablet, for a person to look at; set FT_SCREENSHOTS_DIR to get them.
// Every panel node must lie on the screen.
class BattleScreenshotsTest : public SelectionScreensFixture, public ::testing::WithParamInterface<Device> {
protected:
    void TearDown() override
    {
        stopAutoPilot(pilot);
        pilot = nullptr;
        SelectionScreensFixture::TearDown();
    }

    GameLayer* startBattle()
    {
        seedRandom(1);
        GameLayer* game = show<GameLayer>(SceneManager::getInstance()->getGameScene(1, 1, 1, 0));
        stepFrames(1);
        return game;
    }

    // The node's drawn rectangle in design points lies within the screen.
    void expectOnScreen(GameLayer* game, int tag)
    {
        CCNode* node = game->getChildByTag(tag);
        ASSERT_NE(node, nullptr) << "tag " << tag;
        const Device& d = GetParam();
        const CCSize size = node->getContentSize();
        if (dynamic_cast<CCMenu*>(node)) {
            // A menu is only a frame for its items; the items are what is drawn.
            for (CCObject* child : *node->getChildren())
                expectItemOnScreen(static_cast<CCNode*>(child), tag);
            return;
        }
        const CCPoint a = node->convertToWorldSpace(CCPointZero);
        const CCPoint b = node->convertToWorldSpace(ccp(size.width, size.height));
        EXPECT_GE(std::min(a.x, b.x), -0.5f) << "tag " << tag;
        EXPECT_GE(std::min(a.y, b.y), -0.5f) << "tag " << tag;
        EXPECT_LE(std::max(a.x, b.x), d.designW + 0.5f) << "tag " << tag;
        EXPECT_LE(std::max(a.y, b.y), d.designH + 0.5f) << "tag " << tag;
    }

    void expectItemOnScreen(CCNode* item, int tag)
    {
        const Device& d = GetParam();
        const CCSize size = item->getContentSize();
        const CCPoint a = item->convertToWorldSpace(CCPointZero);
        const CCPoint b = item->convertToWorldSpace(ccp(size.width, size.height));
        EXPECT_GE(std::min(a.x, b.x), -0.5f) << "item of tag " << tag;
        EXPECT_GE(std::min(a.y, b.y), -0.5f) << "item of tag " << tag;
        EXPECT_LE(std::max(a.x, b.x), d.designW + 0.5f) << "item of tag " << tag;
        EXPECT_LE(std::max(a.y, b.y), d.designH + 0.5f) << "item of tag " << tag;
    }

    CCObject* pilot = nullptr;
};

TEST_P(BattleScreenshotsTest, SetUpPauseResultAndGameOver)
{
    const Device& device = GetParam();
    useDevice(device);
    const std::string suffix = std::string("_") + std::to_string(device.frameW) + "x" + std::to_string(device.frameH);

    GameLayer* game = startBattle();
    stepFrames(60);
    screenshot("battle_setup" + suffix);

    game->menuPauseCallback(nullptr);
    stepFrames(2);
    screenshot("battle_pause" + suffix);
    for (int tag : {GameLayer::kTagPauseBg, GameLayer::kTagMainButton, GameLayer::kTagContinueButton,
                    GameLayer::kTagResumeButton})
        expectOnScreen(game, tag);
    game->menuResumeCallback(nullptr);

    pilot = startAutoPilot(game);
    bool panelUp = false;
    for (int frame = 0; frame < 36000 && !panelUp; ++frame) {
        stepFrames(1);
        panelUp = game->resultTicks == 0 && game->getChildByTag(GameLayer::kTagResultMenu);
    }
    ASSERT_TRUE(panelUp) << "the battle was not won";
    stopAutoPilot(pilot);
    pilot = nullptr;
    stepFrames(30);
    screenshot("battle_result" + suffix);
    for (int tag : {GameLayer::kTagResultBg, GameLayer::kTagResultTitle, GameLayer::kTagResultKillsCaption,
                    GameLayer::kTagResultScoreCaption, GameLayer::kTagResultMenu})
        expectOnScreen(game, tag);
    game->menuMainCallback(nullptr);
    stepFrames(2);

    game = startBattle();
    stepFrames(30);
    game->hero->hurt(1000000, false);
    bool gameOver = false;
    for (int frame = 0; frame < 600 && !gameOver; ++frame) {
        stepFrames(1);
        gameOver = game->hero->dead && game->gameOverTicks == 0 && game->getChildByTag(GameLayer::kTagReviveMenu);
    }
    ASSERT_TRUE(gameOver) << "no game-over panel after the hero's fall";
    stepFrames(2);
    screenshot("battle_game_over" + suffix);
    for (int tag : {GameLayer::kTagDeadBg, GameLayer::kTagDeadTitle, GameLayer::kTagDeadRole, GameLayer::kTagDiamondIcon,
                    GameLayer::kTagRevivePrice, GameLayer::kTagReviveMenu, GameLayer::kTagSkipMenu})
        expectOnScreen(game, tag);
    game->menuMainCallback(nullptr);
    stepFrames(2);
}

INSTANTIATE_TEST_SUITE_P(Devices, BattleScreenshotsTest, ::testing::Values(kWidePhone, kTablet),
                         [](const testing::TestParamInfo<Device>& info) {
                             return std::to_string(info.param.frameW) + "x" + std::to_string(info.param.frameH);
                         });

} // namespace

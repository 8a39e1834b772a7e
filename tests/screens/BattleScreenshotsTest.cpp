#include <algorithm>
#include <cmath>
#include <vector>

#include "BattleDriver.h"
#include "GPlayer.h"
#include "GameBgLayer.h"
#include "PicturesKit.h"
#include "SelectionScreensFixture.h"

using namespace cocos2d;

namespace {

// Writes pictures of a battle just set up, its pause panel, its result panel and its game-over
// panel with the revive refusal on each phone layout and a tablet, for a person to look at and for
// the contrast report; set FT_SCREENSHOTS_DIR to get them. Every panel node must lie on the
// screen, every text must read (on the result panel the reward summary rises across the kill
// count, so there only the summary is checked), and the reward summary and the refusal over the
// whole of their rise. A save-failure notice would stand clear of every text, button, control,
// HUD row (shown or not yet) and panel picture on them.
class BattleScreenshotsTest : public SelectionScreensFixture, public ::testing::WithParamInterface<Device> {
protected:
    void TearDown() override
    {
        stopAutoPilot(pilot);
        pilot = nullptr;
        SelectionScreensFixture::TearDown();
    }

    GameLayer* startBattle(int level = 1)
    {
        seedRandom(1);
        GameLayer* game = show<GameLayer>(SceneManager::getInstance()->getGameScene(level, 1, 1, 0));
        stepFrames(1);
        return game;
    }

    void picture(const std::string& name)
    {
        pictures::writePicture(name);
        pictures::expectEveryTextReads(name);
        expectSaveNoticeClear(name);
    }

    // Besides the texts, buttons and messages: the controls, every HUD row and the go arrow, whether
    // shown yet or not (a boss wave or a blow shows them while a notice is up), and the pictures of
    // the panels that are up.
    void expectSaveNoticeClear(const std::string& name)
    {
        auto* game = dynamic_cast<GameLayer*>(runningScene()->getChildren()->objectAtIndex(0));
        ASSERT_NE(game, nullptr) << name;
        std::vector<pictures::NamedBox> keep;
        float unused = 0;
        for (int tag :
             {GameLayer::kTagHeroHead, GameLayer::kTagHeroBar, GameLayer::kTagEnemyHead, GameLayer::kTagEnemyBar,
              GameLayer::kTagBoss1Head, GameLayer::kTagBoss1Bar, GameLayer::kTagBoss2Head, GameLayer::kTagBoss2Bar,
              GameLayer::kTagBoss3Head, GameLayer::kTagBoss3Bar, GameLayer::kTagGoArrow})
            if (CCNode* node = game->getChildByTag(tag))
                keep.push_back({"HUD node " + std::to_string(tag), pictures::frameBox(node, unused)});
        for (int tag : {GameLayer::kTagResultTitle, GameLayer::kTagResultKillsCaption,
                        GameLayer::kTagResultScoreCaption, GameLayer::kTagDeadTitle, GameLayer::kTagDeadRole,
                        GameLayer::kTagDiamondIcon, GameLayer::kTagBalanceIcon})
            if (CCNode* node = game->getChildByTag(tag); node && node->isVisible())
                keep.push_back({"panel picture " + std::to_string(tag), pictures::frameBox(node, unused)});
        CCNode* input = game->getChildByTag(GameLayer::kTagInput);
        ASSERT_NE(input, nullptr) << name;
        std::vector<CCNode*> pending{input};
        while (!pending.empty()) {
            CCNode* node = pending.back();
            pending.pop_back();
            if (dynamic_cast<CCSprite*>(node) || dynamic_cast<CCProgressTimer*>(node))
                keep.push_back({"a control", pictures::frameBox(node, unused)});
            if (CCArray* children = node->getChildren())
                for (CCObject* child : *children)
                    pending.push_back(static_cast<CCNode*>(child));
        }
        pictures::expectSaveNoticeClear(name, keep);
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

    // The ingot balance at the top right carries the ingot icon just left of its first digit, at the
    // digits' height, whatever its number of digits.
    void expectIngotIconBesideBalance(GameLayer* game)
    {
        auto* icon = dynamic_cast<CCSprite*>(game->getChildByTag(GameLayer::kTagBalanceIcon));
        auto* priceIcon = dynamic_cast<CCSprite*>(game->getChildByTag(GameLayer::kTagDiamondIcon));
        ASSERT_TRUE(icon && priceIcon && game->diamondNumber && game->diamondNumber->digits);
        EXPECT_TRUE(icon->isVisible());
        EXPECT_EQ(icon->getTexture(), priceIcon->getTexture());
        EXPECT_FLOAT_EQ(icon->getScale(), priceIcon->getScale());
        CCRect first;
        bool any = false;
        for (CCObject* o : *game->diamondNumber->digits) {
            auto* digit = static_cast<CCNode*>(o);
            if (digit->isVisible() && (!any || digit->boundingBox().getMinX() < first.getMinX())) {
                first = digit->boundingBox();
                any = true;
            }
        }
        ASSERT_TRUE(any);
        const CCRect box = icon->boundingBox();
        const float gap = first.getMinX() - box.getMaxX();
        EXPECT_GE(gap, 0.0f) << GetParam().name;
        EXPECT_LE(gap, 4.0f * getPadFactor()) << GetParam().name;
        EXPECT_NEAR(box.getMidY(), first.getMidY(), 1.0f) << GetParam().name;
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
    picture("battle_setup" + suffix);

    // The field at its fullest beside a failed save's notice: the top enemy's row, three boss rows
    // and the go arrow up at once.
    constexpr int kRows[] = {GameLayer::kTagEnemyHead, GameLayer::kTagEnemyBar,  GameLayer::kTagBoss1Head,
                             GameLayer::kTagBoss1Bar,  GameLayer::kTagBoss2Head, GameLayer::kTagBoss2Bar,
                             GameLayer::kTagBoss3Head, GameLayer::kTagBoss3Bar,  GameLayer::kTagGoArrow};
    for (int tag : kRows)
        game->getChildByTag(tag)->setVisible(true);
    CCLabelTTF* notice = showSaveFailedNotice(runningScene());
    picture("battle_save_failed" + suffix);
    notice->removeFromParentAndCleanup(true);
    for (int tag : kRows)
        game->getChildByTag(tag)->setVisible(false);

    game->menuPauseCallback(nullptr);
    stepFrames(2);
    picture("battle_pause" + suffix);
    for (int tag : {GameLayer::kTagPauseBg, GameLayer::kTagMainButton, GameLayer::kTagContinueButton,
                    GameLayer::kTagResumeButton})
        expectOnScreen(game, tag);
    game->menuResumeCallback(nullptr);

    pilot = startAutoPilot(game);
    bool panelUp = false;
    for (int frame = 0; frame < 36000 && !panelUp; ++frame) {
        stepFrames(1);
        panelUp = game->world.resultTicks == 0 && game->getChildByTag(GameLayer::kTagResultMenu);
    }
    ASSERT_TRUE(panelUp) << "the battle was not won";
    stopAutoPilot(pilot);
    pilot = nullptr;
    stepFrames(30);
    pictures::writePicture("battle_result" + suffix);
    pictures::expectMessageReadsAlongItsRise(game, "battle_result on " + std::string(GetParam().name));
    expectSaveNoticeClear("battle_result" + suffix);
    for (int tag : {GameLayer::kTagResultBg, GameLayer::kTagResultTitle, GameLayer::kTagResultKillsCaption,
                    GameLayer::kTagResultScoreCaption, GameLayer::kTagResultMenu})
        expectOnScreen(game, tag);
    game->menuMainCallback(nullptr);
    stepFrames(2);

    game = startBattle();
    stepFrames(30);
    game->world.hero->hurt(1000000, false);
    bool gameOver = false;
    for (int frame = 0; frame < 600 && !gameOver; ++frame) {
        stepFrames(1);
        gameOver =
            game->world.hero->dead && game->world.gameOverTicks == 0 && game->getChildByTag(GameLayer::kTagReviveMenu);
    }
    ASSERT_TRUE(gameOver) << "no game-over panel after the hero's fall";
    stepFrames(2);
    picture("battle_game_over" + suffix);
    for (int tag :
         {GameLayer::kTagDeadBg, GameLayer::kTagDeadTitle, GameLayer::kTagDeadRole, GameLayer::kTagDiamondIcon,
          GameLayer::kTagRevivePrice, GameLayer::kTagReviveMenu, GameLayer::kTagSkipMenu, GameLayer::kTagBalanceIcon})
        expectOnScreen(game, tag);
    expectIngotIconBesideBalance(game);
    player()->diamond = 0;
    game->menuReviveCallback(nullptr);
    stepFrames(30);
    expectIngotIconBesideBalance(game);
    picture("battle_revive_refused" + suffix);
    pictures::expectMessageReadsAlongItsRise(game, "battle_revive_refused on " + std::string(GetParam().name));
    game->menuMainCallback(nullptr);
    stepFrames(2);
}

// Each HUD row's bar runs from the middle of its portrait's cell on past the cell's right edge, so
// no plate can hold it: it runs below the name plate, whose rim closes the plate above it, and
// crosses nothing of any portrait cell on any layout.
TEST_P(BattleScreenshotsTest, HudBarsRunBelowTheirClosedNamePlate)
{
    useDevice(GetParam());
    GameLayer* game = startBattle();
    const float cellW = 170, cellH = 69;
    contrast::Image sheet;
    ASSERT_TRUE(contrast::loadPng(std::string(FT_TEST_RESOURCES_DIR) + "/headName-hd.png", sheet));
    struct Row {
        int head, bar;
    };
    for (const Row& row :
         {Row{GameLayer::kTagHeroHead, GameLayer::kTagHeroBar}, Row{GameLayer::kTagEnemyHead, GameLayer::kTagEnemyBar},
          Row{GameLayer::kTagBoss1Head, GameLayer::kTagBoss1Bar},
          Row{GameLayer::kTagBoss2Head, GameLayer::kTagBoss2Bar},
          Row{GameLayer::kTagBoss3Head, GameLayer::kTagBoss3Bar}}) {
        CCNode* head = game->getChildByTag(row.head);
        CCNode* bar = game->getChildByTag(row.bar);
        ASSERT_TRUE(head && bar) << row.head;
        // The bar's band in the cell's pixels, a pixel wider all round for the sprites' filtering.
        const CCRect h = head->boundingBox(), b = bar->boundingBox();
        const int top = static_cast<int>(std::floor((h.getMaxY() - b.getMaxY()) / h.size.height * cellH)) - 1;
        const int bottom = static_cast<int>(std::ceil((h.getMaxY() - b.getMinY()) / h.size.height * cellH)) + 1;
        const int left = static_cast<int>(std::floor((b.getMinX() - h.getMinX()) / h.size.width * cellW)) - 1;
        ASSERT_GT(bottom, top);
        for (int cell = 0; cell < 22; ++cell) {
            int under = 0;
            for (int y = std::max(top, 0); y < std::min(bottom, static_cast<int>(cellH)); ++y)
                for (int x = std::max(left, 0); x < static_cast<int>(cellW); ++x) {
                    const int px = (cell % 5) * 170 + x, py = (cell / 5) * 69 + y;
                    under += sheet.rgba[(static_cast<size_t>(py) * sheet.width + px) * 4 + 3] > 0 ? 1 : 0;
                }
            EXPECT_EQ(under, 0) << "row " << row.head << ", cell " << cell << " on " << GetParam().name
                                << ": the bar crosses the plate";
        }
    }
}

// The band where one tile meets the next, in the middle of the screen, on the levels whose tiles
// change their sky or wall from one image to the next.
TEST_P(BattleScreenshotsTest, BandTilesWhereTheyMeet)
{
    const Device& device = GetParam();
    useDevice(device);
    const std::string suffix = std::string("_") + std::to_string(device.frameW) + "x" + std::to_string(device.frameH);
    struct Joins {
        int level;
        std::vector<int> images;
    };
    for (const Joins& joins : {Joins{2, {5}}, Joins{5, {3, 5}}, Joins{7, {3, 8}}}) {
        GameLayer* game = startBattle(joins.level);
        auto* bg = static_cast<GameBgLayer*>(game->getChildByTag(GameLayer::kTagBg));
        ASSERT_NE(bg, nullptr);
        for (int image : joins.images) {
            // Image n begins at 600 (n - 1) k; the band steps one image a tick toward the camera.
            bg->cameraX = 600.0f * (image - 1) * getScaleY() - getWinWidth() / 2.0f;
            stepFrames(12);
            picture("battle_band_" + std::to_string(joins.level) + "_" + std::to_string(image) + suffix);
        }
        game->menuMainCallback(nullptr);
        stepFrames(2);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, BattleScreenshotsTest, ::testing::Values(pictures::kSmallPhone, kWidePhone, kTablet),
                         [](const testing::TestParamInfo<Device>& info) {
                             return std::to_string(info.param.frameW) + "x" + std::to_string(info.param.frameH);
                         });

} // namespace

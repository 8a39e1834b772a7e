/*
 * Tests the title screen end to end. Each test builds the scene through SceneManager, runs it on
 * the director and taps menus through injected touches. They check that the sound and music
 * switches agree with the GameSave mute flags and the SimpleAudioEngine volumes, that the buttons
 * stand where the layout puts them for two frame sizes, and that leaving and coming back rebuilds
 * the layer without adding nodes twice.
 */
#include "GameStartFixture.h"
#include "GameSave.h"
#include "SimpleAudioEngine.h"

using namespace cocos2d;
using CocosDenshion::SimpleAudioEngine;

namespace {

class TopLayerTest : public GameStartFixture {
protected:
    // Runs the top scene and takes its first child as the TopLayer. Every test here depends on the
    // layer being child 0.
    TopLayer* showTitle()
    {
        CCScene* scene = SceneManager::getInstance()->getTopScene();
        CCDirector::sharedDirector()->runWithScene(scene);
        return static_cast<TopLayer*>(scene->getChildren()->objectAtIndex(0));
    }

    // Each switch or button is a menu, and its first child is the item that takes the touch.
    static CCMenuItem* itemOf(CCNode* menu) { return static_cast<CCMenuItem*>(menu->getChildren()->objectAtIndex(0)); }

    // Taps the centre of a menu's item through the real touch path.
    static void tap(CCNode* menu)
    {
        CCMenuItem* item = itemOf(menu);
        const CCSize size = item->getContentSize();
        // The item's local centre is turned into world space because the injected tap has to land
        // where the item is drawn, whatever offsets the menu and the layer add.
        const CCPoint world = item->convertToWorldSpace(ccp(size.width / 2, size.height / 2));
        CCEGLView::sharedOpenGLView()->injectTap(world);
    }

    static float musicVolume() { return SimpleAudioEngine::sharedEngine()->getBackgroundMusicVolume(); }
    static float effectsVolume() { return SimpleAudioEngine::sharedEngine()->getEffectsVolume(); }
};

} // namespace

TEST_F(TopLayerTest, FirstRunShowsBothChannelsOnAtTheirVolumes)
{
    TopLayer* top = showTitle();

    EXPECT_TRUE(top->getChildByTag(TopLayer::kTagSoundOn)->isVisible());
    EXPECT_FALSE(top->getChildByTag(TopLayer::kTagSoundMuted)->isVisible());
    EXPECT_TRUE(top->getChildByTag(TopLayer::kTagMusicOn)->isVisible());
    EXPECT_FALSE(top->getChildByTag(TopLayer::kTagMusicMuted)->isVisible());
    // A fresh save plays effects at full volume and music at 0.6.
    EXPECT_FLOAT_EQ(effectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(musicVolume(), 0.6f);
    bool musicStarted = false;
    // Scans every recorded audio call. Only a looping play of top.mp3 counts as the title music
    // starting.
    for (const auto& call : recordedAudio().calls())
        musicStarted = musicStarted || (call.op == "playBackgroundMusic" && call.file == "top.mp3" && call.loop);
    EXPECT_TRUE(musicStarted);
}

TEST_F(TopLayerTest, SavedMutedMusicShowsTheMutedSwitchAndOneTapTurnsItOn)
{
    // The mute is toggled before the screen is built, so the layer reads a saved muted state when
    // it builds its switches.
    GameSave::toggleMusic();
    TopLayer* top = showTitle();
    EXPECT_TRUE(top->getChildByTag(TopLayer::kTagMusicMuted)->isVisible());
    EXPECT_FALSE(top->getChildByTag(TopLayer::kTagMusicOn)->isVisible());
    EXPECT_FLOAT_EQ(musicVolume(), 0.0f);

    // The tap has to go to the muted switch, because the on switch is hidden while music is muted.
    tap(top->getChildByTag(TopLayer::kTagMusicMuted));

    EXPECT_FALSE(GameSave::isMusicMuted());
    EXPECT_TRUE(top->getChildByTag(TopLayer::kTagMusicOn)->isVisible());
    EXPECT_FALSE(top->getChildByTag(TopLayer::kTagMusicMuted)->isVisible());
    EXPECT_FLOAT_EQ(musicVolume(), 0.6f);
}

TEST_F(TopLayerTest, TwoTapsOnASwitchReturnEverythingToWhereItWas)
{
    TopLayer* top = showTitle();
    // Muting effects must bring the effects volume to 0. The second tap must bring back both the
    // volume of 1.0 and the on switch.
    tap(top->getChildByTag(TopLayer::kTagSoundOn));
    EXPECT_TRUE(GameSave::isSoundMuted());
    EXPECT_FLOAT_EQ(effectsVolume(), 0.0f);
    EXPECT_TRUE(top->getChildByTag(TopLayer::kTagSoundMuted)->isVisible());

    tap(top->getChildByTag(TopLayer::kTagSoundMuted));
    EXPECT_FALSE(GameSave::isSoundMuted());
    EXPECT_FLOAT_EQ(effectsVolume(), 1.0f);
    EXPECT_TRUE(top->getChildByTag(TopLayer::kTagSoundOn)->isVisible());
    EXPECT_FALSE(top->getChildByTag(TopLayer::kTagSoundMuted)->isVisible());
}

TEST_F(TopLayerTest, ButtonsStandWhereTheLayoutPutsThem)
{
    struct Case {
        int frameW, frameH, designW, designH;
        CCPoint sound, music, start;
    };
    // The second case draws a 960x640 frame with a 480x320 design size, so all the expected points
    // are in design points, not pixels.
    const Case cases[] = {
        {1024, 768, 1024, 768, ccp(896, 72), ccp(768, 72), ccp(512, 128)},
        {960, 640, 480, 320, ccp(420, 30), ccp(360, 30), ccp(240, 53)},
    };
    for (const Case& c : cases) {
        // Resets the singletons and the cached screen metrics so each case builds a fresh scene
        // under its own frame.
        SceneManager::resetForTests();
        resetScreenMetricsForTests();
        useFrame(c.frameW, c.frameH, c.designW, c.designH);
        CCScene* scene = SceneManager::getInstance()->getTopScene();
        TopLayer* top = static_cast<TopLayer*>(scene->getChildren()->objectAtIndex(0));
        // The switches are compared with a 0.001 tolerance, while the start menu below must match
        // exactly.
        EXPECT_TRUE(top->getChildByTag(TopLayer::kTagSoundOn)->getPosition().fuzzyEquals(c.sound, 0.001f));
        EXPECT_TRUE(top->getChildByTag(TopLayer::kTagMusicOn)->getPosition().fuzzyEquals(c.music, 0.001f));
        // The start menu is the second child, after the background.
        CCNode* startMenu = static_cast<CCNode*>(top->getChildren()->objectAtIndex(1));
        EXPECT_TRUE(startMenu->getPosition().equals(c.start)) << c.frameW << "x" << c.frameH;
    }
}

TEST_F(TopLayerTest, ComingBackRebuildsWithoutDoublingAnyNode)
{
    TopLayer* top = showTitle();
    // Six children is the full build. The rebuild at the end must come back to this same count.
    const unsigned int built = top->getChildrenCount();
    EXPECT_EQ(built, 6u);

    // Child 1 is the start menu. Tapping it clears the layer's children at once, and the scene
    // changes only on the next frame.
    tap(static_cast<CCNode*>(top->getChildren()->objectAtIndex(1)));
    EXPECT_EQ(top->getChildrenCount(), 0u);
    stepFrames(1);
    EXPECT_NE(CCDirector::sharedDirector()->getRunningScene(), top->getParent());

    // Asking for the top scene again refills the same layer object. Equal counts show that no node
    // was added twice.
    SceneManager::getInstance()->getTopScene();
    EXPECT_EQ(top->getChildrenCount(), built);
}

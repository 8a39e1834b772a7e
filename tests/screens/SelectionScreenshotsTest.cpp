#include "SelectionScreensFixture.h"

using namespace cocos2d;

namespace {

// Writes pictures of the level selection, the sub-level selection with its messages and the hero
// choice on a wide phone and a tablet, for a person to look at; set FT_SCREENSHOTS_DIR to get them.
class SelectionScreenshotsTest : public SelectionScreensFixture, public ::testing::WithParamInterface<Device> {};

TEST_P(SelectionScreenshotsTest, EveryScreenAndMessage)
{
    const Device& device = GetParam();
    useDevice(device);
    const std::string suffix = std::string("_") + std::to_string(device.frameW) + "x" + std::to_string(device.frameH);
    for (int level = 1; level <= 4; ++level)
        GameSave::openLevel(level);
    for (int s = 1; s <= 7; ++s)
        GameSave::openSubLevel(2, s);
    for (int s = 1; s <= 6; ++s)
        GameSave::passSubLevel(2, s);
    player()->level = 12;
    player()->actionValue = 1234;

    show<LevelLayer>(SceneManager::getInstance()->getLevelScene());
    screenshot("level_select" + suffix);

    SubLevelLayer* subLevels = show<SubLevelLayer>(SceneManager::getInstance()->getSubLevelScene(2));
    screenshot("sublevel_select" + suffix);
    subLevels->menuSweepCallback(static_cast<CCNode*>(subLevels->getChildren()->objectAtIndex(0))
                                     ->getChildren()
                                     ->objectAtIndex(1));
    stepFrames(30);
    screenshot("sublevel_sweep_message" + suffix);
    stepFrames(120);
    player()->actionValue = 3;
    subLevels->menuSubLevelCallback(
        static_cast<CCNode*>(subLevels->getChildren()->objectAtIndex(0))->getChildren()->objectAtIndex(0));
    stepFrames(30);
    screenshot("sublevel_short_message" + suffix);
    ASSERT_EQ(1u, messagesOn(subLevels).size());
    // The message fits on the screen.
    for (CCObject* object : *subLevels->getChildren()) {
        if (auto* label = dynamic_cast<CCLabelTTF*>(object)) {
            EXPECT_GE(label->boundingBox().getMinX(), 0);
            EXPECT_LE(label->boundingBox().getMaxX(), device.designW);
        }
    }

    RoleLayer* roles = show<RoleLayer>(SceneManager::getInstance()->getRoleScene(6, 9, true, 0));
    stepFrames(1);
    screenshot("role_none_chosen" + suffix);
    roles->menuHero3Callback(nullptr);
    roles->menuHero1Callback(nullptr);
    for (int i = 0; i < 10 && roles->getBlinkTicks() % 10 != 7; ++i)
        stepFrames(1); // a frame with the prompt shown
    screenshot("role_ready_two_heroes" + suffix);
    EXPECT_TRUE(roles->getChildByTag(RoleLayer::kTagPrompt)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Devices, SelectionScreenshotsTest, ::testing::Values(kWidePhone, kTablet),
                         [](const testing::TestParamInfo<Device>& info) {
                             return std::to_string(info.param.frameW) + "x" + std::to_string(info.param.frameH);
                         });

} // namespace

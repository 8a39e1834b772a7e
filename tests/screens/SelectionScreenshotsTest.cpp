#include "PicturesKit.h"
#include "SelectionScreensFixture.h"

using namespace cocos2d;

namespace {

// Writes pictures of the level selection, the sub-level selection with its messages and the hero
// choice on each phone layout and a tablet, for a person to look at and for the contrast report;
// set FT_SCREENSHOTS_DIR to get them. Every text on them must read, and each floating message over
// the whole of its rise; a save-failure notice would stand clear of them all.
class SelectionScreenshotsTest : public SelectionScreensFixture, public ::testing::WithParamInterface<Device> {
protected:
    void picture(const std::string& name)
    {
        pictures::writePicture(name);
        pictures::expectEveryTextReads(name);
        pictures::expectSaveNoticeClear(name);
    }
};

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
    picture("level_select" + suffix);

    SubLevelLayer* subLevels = show<SubLevelLayer>(SceneManager::getInstance()->getSubLevelScene(2));
    picture("sublevel_select" + suffix);
    subLevels->menuSweepCallback(
        static_cast<CCNode*>(subLevels->getChildren()->objectAtIndex(0))->getChildren()->objectAtIndex(1));
    stepFrames(30);
    picture("sublevel_sweep_message" + suffix);
    pictures::expectMessageReadsAlongItsRise(subLevels, "sublevel_sweep_message on " + std::string(GetParam().name));
    stepFrames(120);
    player()->actionValue = 3;
    subLevels->menuSubLevelCallback(
        static_cast<CCNode*>(subLevels->getChildren()->objectAtIndex(0))->getChildren()->objectAtIndex(0));
    stepFrames(30);
    picture("sublevel_short_message" + suffix);
    pictures::expectMessageReadsAlongItsRise(subLevels, "sublevel_short_message on " + std::string(GetParam().name));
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
    picture("role_none_chosen" + suffix);
    roles->menuHero3Callback(nullptr);
    roles->menuHero1Callback(nullptr);
    for (int i = 0; i < 10 && roles->getBlinkTicks() % 10 != 7; ++i)
        stepFrames(1); // a frame with the prompt shown
    picture("role_ready_two_heroes" + suffix);
    EXPECT_TRUE(roles->getChildByTag(RoleLayer::kTagPrompt)->isVisible());
}

// The hero cards stand on the stage in front of them: on every layout the stage's top edge reaches
// neither over a card's face nor below the foot of its post, and the stage hides the post's foot.
TEST_P(SelectionScreenshotsTest, HeroCardsStandOnTheirStage)
{
    useDevice(GetParam());
    RoleLayer* roles = show<RoleLayer>(SceneManager::getInstance()->getRoleScene(1, 4, false, 0));
    stepFrames(1);
    const std::string resources = FT_TEST_RESOURCES_DIR;
    contrast::Image card, stage;
    ASSERT_TRUE(contrast::loadPng(resources + "/role1Button-hd.png", card));
    ASSERT_TRUE(contrast::loadPng(resources + "/roleBottom-hd.png", stage));
    auto opaque = [](const contrast::Image& image, int x, int y) {
        return image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] > 128;
    };
    // Lowest opaque row of a column (the card's face at its left edge, its post in its middle).
    auto lowest = [&](const contrast::Image& image, int x) {
        for (int y = image.height - 1; y >= 0; --y)
            if (opaque(image, x, y))
                return y;
        return -1;
    };
    CCNode* stageNode = nullptr;
    CCNode* cardNode = nullptr;
    CCTexture2D* stageTexture = CCTextureCache::sharedTextureCache()->addImage("roleBottom-hd.png");
    for (CCObject* object : *roles->getChildren()) {
        if (auto* sprite = dynamic_cast<CCSprite*>(object); sprite && sprite->getTexture() == stageTexture)
            stageNode = sprite;
        if (auto* menu = dynamic_cast<CCMenu*>(object);
            menu && menu->getChildren() && menu->getChildren()->count() == 5)
            cardNode = static_cast<CCNode*>(menu->getChildren()->objectAtIndex(0));
    }
    ASSERT_TRUE(stageNode && cardNode);
    const CCRect cardBox = cardNode->boundingBox(), stageBox = stageNode->boundingBox();
    const CCPoint cardAt = cardNode->getParent()->convertToWorldSpace(cardBox.origin);
    const float cardPerPixel = cardBox.size.height / card.height, stagePerPixel = stageBox.size.height / stage.height;
    const float cardTop = cardAt.y + cardBox.size.height;
    const float face = cardTop - (lowest(card, 8) + 1) * cardPerPixel;
    const float post = cardTop - (lowest(card, card.width / 2) + 1) * cardPerPixel;
    // The stage column under the card's middle.
    const int column = static_cast<int>((cardAt.x + cardBox.size.width / 2 - stageBox.getMinX()) / stagePerPixel);
    ASSERT_GE(column, 0);
    ASSERT_LT(column, stage.width);
    int first = 0;
    while (first < stage.height && !opaque(stage, column, first))
        ++first;
    const float stageTop = stageBox.getMaxY() - first * stagePerPixel;
    const float stageBottom = stageBox.getMaxY() - (lowest(stage, column) + 1) * stagePerPixel;
    EXPECT_LE(stageTop, face + 1) << "the stage covers the card's face on " << GetParam().name;
    EXPECT_LE(post, stageTop) << "the card floats above the stage on " << GetParam().name;
    EXPECT_LE(stageBottom, post) << "the post hangs below the stage on " << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Devices, SelectionScreenshotsTest,
                         ::testing::Values(pictures::kSmallPhone, kWidePhone, kTablet),
                         [](const testing::TestParamInfo<Device>& info) {
                             return std::to_string(info.param.frameW) + "x" + std::to_string(info.param.frameH);
                         });

} // namespace

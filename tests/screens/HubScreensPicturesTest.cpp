#include "GameSave.h"
#include "HubScreensFixture.h"
#include "PicturesKit.h"

using namespace cocos2d;

namespace {

// Pictures of the title, the hub, the roster and the upgrade screen with each dialog and panel,
// written for a person to look at and for the contrast report when FT_SCREENSHOTS_DIR names a
// directory (see pictures::writePicture). Each picture also checks that every visible node lies on
// the screen and every text reads, that a save-failure notice would stand clear of the screen's own
// texts, buttons and messages, and each floating message that it reads over its whole rise.
class HubScreensPicturesTest : public HubScreensFixture, public ::testing::WithParamInterface<Device> {
protected:
    void picture(CCNode* layer, const std::string& name)
    {
        const Device& d = GetParam();
        pictures::writePicture(name + "_" + std::to_string(d.frameW) + "x" + std::to_string(d.frameH));
        expectOnScreen(layer, name);
        pictures::expectEveryTextReads(name + " on " + d.name);
        pictures::expectSaveNoticeClear(name + " on " + d.name);
    }

    // The newest floating message on the layer reads against the art under every point of its rise.

    // Every visible drawn node's box within the window, a point of rounding allowed.
    void expectOnScreen(CCNode* node, const std::string& name)
    {
        if (!node->isVisible())
            return;
        const CCSize size = node->getContentSize();
        const bool drawn =
            dynamic_cast<CCSprite*>(node) || dynamic_cast<CCLayerColor*>(node) || dynamic_cast<CCProgressTimer*>(node);
        if (drawn && size.width > 0 && size.height > 0) {
            const CCPoint a = node->convertToWorldSpace(CCPointZero);
            const CCPoint b = node->convertToWorldSpace(ccp(size.width, size.height));
            const Device& d = GetParam();
            EXPECT_GE(std::min(a.x, b.x), -1.0f) << name;
            EXPECT_GE(std::min(a.y, b.y), -1.0f) << name;
            EXPECT_LE(std::max(a.x, b.x), d.designW + 1.0f) << name;
            EXPECT_LE(std::max(a.y, b.y), d.designH + 1.0f) << name;
        }
        if (CCArray* children = node->getChildren())
            for (unsigned int i = 0; i < children->count(); ++i)
                expectOnScreen(static_cast<CCNode*>(children->objectAtIndex(i)), name);
    }
};

TEST_P(HubScreensPicturesTest, EveryScreenDialogAndPanel)
{
    useDevice(GetParam());
    setOnlineRate2("1");
    player()->level = 12;
    player()->exp = 60;
    player()->diamond = 1234;
    player()->money = 1234567;
    player()->actionValue = 150;
    player()->playerUsed[0] = 12;
    player()->playerDead[0] = 3;
    player()->playerKill[0] = 1234567;
    player()->playerKill[2] = 4567;

    TopLayer* title = show<TopLayer>(SceneManager::getInstance()->getTopScene());
    stepFrames(1);
    picture(title, "title");

    StartLayer* hub = show<StartLayer>(SceneManager::getInstance()->getStartScene());
    stepFrames(60);
    picture(hub, "hub");
    hub->menuPkCallback(nullptr);
    stepFrames(30);
    picture(hub, "hub_closed_mode");
    pictures::expectMessageReadsAlongItsRise(hub, "hub_closed_mode on " + std::string(GetParam().name));

    RankLayer* roster = show<RankLayer>(SceneManager::getInstance()->getRankScene(2));
    picture(roster, "roster");

    UpdateLayer* screen = show<UpdateLayer>(SceneManager::getInstance()->getUpdateScene(1));
    stepFrames(1);
    picture(screen, "upgrade");
    screen->menuUpgradeCallback(screen->getMainMenu()->getChildByTag(UpdateLayer::kCostSkill3));
    picture(screen, "upgrade_dialog_skill3");
    screen->menuDialogCancelCallback(nullptr);
    screen->menuExchangeCallback(nullptr);
    picture(screen, "upgrade_dialog_exchange");
    screen->menuDialogOkCallback(nullptr);
    stepFrames(30);
    picture(screen, "upgrade_message");
    pictures::expectMessageReadsAlongItsRise(screen, "upgrade_message on " + std::string(GetParam().name));
    stepFrames(120);
    screen->menuStoreCallback(nullptr);
    picture(screen, "upgrade_store_rate");
    screen->menuRateCallback(nullptr);
    stepFrames(1);
    picture(screen, "upgrade_store_rated");
}

// 升级 then 确定 on the upgrade screen with a disk that takes no save: the screen floats its message of
// the upgrade and the failed save shows its notice. The notice stands clear of every text and
// button, of the message's whole rise and of the stat captions painted on their panel, and both
// read.
TEST_P(HubScreensPicturesTest, AFailedSaveShowsItsNoticeClearOfTheUpgradeScreensOwnMessage)
{
    const Device& d = GetParam();
    useDevice(d);
    player()->playerLevel[0] = 5;
    GameSave::reportFailedSaves();
    UpdateLayer* screen = show<UpdateLayer>(SceneManager::getInstance()->getUpdateScene(1));
    stepFrames(1);
    // The data directory behind a regular file: every save fails, as on a full disk.
    const std::string blocker = dataDir() + "/blocker";
    std::ofstream(blocker) << "x";
    CCFileUtils::sharedFileUtils()->setWritablePath(blocker + "/saves");

    tap(screen->getMainMenu()->getChildByTag(UpdateLayer::kCostDouble));
    ASSERT_NE(screen->getDialog(), nullptr);
    auto* dialogMenu = static_cast<CCNode*>(screen->getDialog()->getChildren()->objectAtIndex(1));
    tap(static_cast<CCNode*>(dialogMenu->getChildren()->objectAtIndex(1)));
    EXPECT_EQ(player()->playerDouble[0], 2);
    EXPECT_EQ(floatingMessages(screen), (std::vector<std::string>{"关羽的暴击等级提升了"}));
    auto* notice = dynamic_cast<CCLabelTTF*>(runningScene()->getChildByTag(kTagSaveFailed));
    ASSERT_NE(notice, nullptr);
    EXPECT_STREQ(notice->getString(), kSaveFailedText);

    // Halfway up its rise.
    stepFrames(60);
    ASSERT_EQ(runningScene()->getChildByTag(kTagSaveFailed), notice);
    const std::string name = "upgrade_save_failed_" + std::to_string(d.frameW) + "x" + std::to_string(d.frameH);
    pictures::writePicture(name);
    pictures::expectEveryTextReads(name);
    pictures::expectMessageReadsAlongItsRise(screen, name);
    CCTexture2D* captions = CCTextureCache::sharedTextureCache()->addImage("update_info_bg.png");
    std::vector<pictures::NamedBox> panels;
    for (CCObject* child : *screen->getChildren())
        if (auto* sprite = dynamic_cast<CCSprite*>(child); sprite && sprite->getTexture() == captions) {
            float unused = 0;
            panels.push_back({"the stat captions", pictures::frameBox(sprite, unused)});
        }
    ASSERT_EQ(panels.size(), 1u);
    pictures::expectSaveNoticeClear(name, panels);

    // The failed saves log that they failed; the fixture takes any other failure for a fault.
    const auto expected = std::remove_if(logLines.begin(), logLines.end(), [&](const std::string& line) {
        return line.find(blocker) != std::string::npos;
    });
    EXPECT_NE(expected, logLines.end());
    logLines.erase(expected, logLines.end());
}

// The upgrade screen writes the hero's power 42 points below the middle of the hero's picture: its
// digits, as drawn on the screen, lie inside the picture's panel, above its bottom rim and within
// its sides, on every screen.
TEST_P(HubScreensPicturesTest, UpgradePowerSitsInsideTheHerosPicture)
{
    useDevice(GetParam());
    player()->level = 12;
    UpdateLayer* screen = show<UpdateLayer>(SceneManager::getInstance()->getUpdateScene(1));
    stepFrames(1);
    CCLabelTTF* power = screen->getPowerLabel();
    ASSERT_NE(power, nullptr);
    power->setString("88888");
    CCSprite* portrait = nullptr;
    CCTexture2D* art = CCTextureCache::sharedTextureCache()->addImage("update_role_item1.png");
    for (CCObject* child : *screen->getChildren())
        if (auto* sprite = dynamic_cast<CCSprite*>(child); sprite && sprite->getTexture() == art)
            portrait = sprite;
    ASSERT_NE(portrait, nullptr);

    // The panel's rim, from the picture: the outermost opaque rows and columns through its middle.
    contrast::Image picture;
    ASSERT_TRUE(contrast::loadPng(std::string(FT_TEST_RESOURCES_DIR) + "/update_role_item1.png", picture));
    auto alpha = [&](int x, int y) { return picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4 + 3]; };
    int bottom = picture.height - 1, left = 0, right = picture.width - 1;
    while (bottom > 0 && alpha(picture.width / 2, bottom) < 255)
        --bottom;
    while (left < right && alpha(left, picture.height / 2) < 255)
        ++left;
    while (right > left && alpha(right, picture.height / 2) < 255)
        --right;

    // The digits' ink: what the frame shows with the power and not without it.
    contrast::Image shot, without;
    pictures::TextNode text;
    text.nodes = {power};
    ASSERT_TRUE(pictures::renderTo(shot));
    ASSERT_TRUE(pictures::renderWithout({text}, "", &without));
    float unused = 0;
    const contrast::Box box = pictures::frameBox(portrait, unused);
    int ink = 0, outside = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const size_t i = (static_cast<size_t>(y) * shot.width + x) * 4;
            int d = 0;
            for (int c = 0; c < 3; ++c)
                d = std::max(d, std::abs(shot.rgba[i + c] - without.rgba[i + c]));
            if (d < 64)
                continue;
            ++ink;
            // In the picture's pixels; the rim is three pixels deep.
            const double px = (x + 0.5 - box.x) * picture.width / box.w,
                         py = (y + 0.5 - box.y) * picture.height / box.h;
            outside += py > bottom - 3 || px < left + 3 || px > right - 3 ? 1 : 0;
        }
    EXPECT_GT(ink, 20) << GetParam().name;
    EXPECT_EQ(outside, 0) << GetParam().name << ": " << outside << " of " << ink
                          << " pixels of the power lie on or past the rim";
}

INSTANTIATE_TEST_SUITE_P(Devices, HubScreensPicturesTest, ::testing::Values(pictures::kSmallPhone, kWidePhone, kTablet),
                         [](const testing::TestParamInfo<Device>& info) {
                             return std::to_string(info.param.frameW) + "x" + std::to_string(info.param.frameH);
                         });

} // namespace

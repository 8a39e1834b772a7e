#include "HubScreensFixture.h"
#include "PicturesKit.h"

using namespace cocos2d;

namespace {

// Pictures of the title, the hub, the roster and the upgrade screen with each dialog and panel,
// written for a person to look at and for the contrast report when FT_SCREENSHOTS_DIR names a
// directory (see pictures::writePicture). Each picture also checks that every visible node lies on
// the screen and every text reads, and each floating message that it reads over its whole rise.
class HubScreensPicturesTest : public HubScreensFixture, public ::testing::WithParamInterface<Device> {
protected:
    void picture(CCNode* layer, const std::string& name)
    {
        const Device& d = GetParam();
        pictures::writePicture(name + "_" + std::to_string(d.frameW) + "x" + std::to_string(d.frameH));
        expectOnScreen(layer, name);
        pictures::expectEveryTextReads(name + " on " + d.name);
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

INSTANTIATE_TEST_SUITE_P(Devices, HubScreensPicturesTest, ::testing::Values(pictures::kSmallPhone, kWidePhone, kTablet),
                         [](const testing::TestParamInfo<Device>& info) {
                             return std::to_string(info.param.frameW) + "x" + std::to_string(info.param.frameH);
                         });

} // namespace

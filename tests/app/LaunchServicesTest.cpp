/*
 * Runs the launch services and checks what they leave behind: ads, analytics, the jewel counter,
 * the opened levels, and a log that masks app keys. Each test resets every launch-time service
 * both before and after it runs, so no state carries across tests.
 */
#include "LaunchServices.h"

#include "ADCommon.h"
#include "Analytics.h"
#include "EngineFixture.h"
#include "GameHelpers.h"
#include "GameSave.h"
#include "JewelNumber.h"
#include "PlatformDefaults.h"
#include "PlatformServices.h"

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "AppKeySetting.h"

using namespace cocos2d;

namespace {

// Every launch-time service back to its state before a launch.
class LaunchServicesTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        resetServices();
    }

    void TearDown() override
    {
        resetServices();
        EngineFixture::TearDown();
    }

    static void resetServices()
    {
        PlatformServices::resetForTests();
        ADCommon::resetForTests();
        Analytics::resetForTests();
        JewelNumber::resetForTests();
        resetScreenMetricsForTests();
    }
};

} // namespace

TEST_F(LaunchServicesTest, FirstLaunchStartsEveryServiceAndOpensChapterOne)
{
    // 35 in the platform defaults shows as a jewel count of 5 after launch, checked below.
    PlatformDefaults::setIntegerForKey("jewels", 35);
    std::ofstream(Analytics::onlineParamsPath()) << "rate2=1\n";
    CCScene* title = CCScene::create();
    CCDirector::sharedDirector()->runWithScene(title);

    runLaunchServices();

    ADCommon* ads = ADCommon::getInstance();
    EXPECT_NE(ads->bannerView(), nullptr);
    EXPECT_TRUE(ads->isBigLoading());
    EXPECT_FALSE(ads->selfBigADId().empty());
    // The ad view controller is the scene that was running when the launch began.
    EXPECT_EQ(ads->viewController(), title);
    EXPECT_TRUE(Analytics::isStarted());
    EXPECT_EQ(Analytics::getConfigParams("rate2"), "1");
    EXPECT_EQ(JewelNumber::getNumber(), 5);

    EXPECT_TRUE(GameSave::isLevelOpen(1));
    EXPECT_TRUE(GameSave::isSubLevelOpen(1, 1));
    EXPECT_FALSE(GameSave::isLevelOpen(2));
    EXPECT_FALSE(GameSave::isSubLevelOpen(1, 2));
    EXPECT_FALSE(GameSave::isSubLevelPassed(1, 1));
    // Written at once: a new run of the store reads them.
    CCUserDefault::purgeSharedUserDefault();
    EXPECT_TRUE(GameSave::isLevelOpen(1));
    EXPECT_TRUE(GameSave::isSubLevelOpen(1, 1));
}

// The game sees the shell's services only through what the launch connects: each of the game's
// requests must reach the real service behind it.
TEST_F(LaunchServicesTest, LaunchConnectsTheGameToEveryService)
{
    std::ofstream(Analytics::onlineParamsPath()) << "rate2=1\n";
    CCDirector::sharedDirector()->runWithScene(CCScene::create());
    runLaunchServices();
    ADCommon* ads = ADCommon::getInstance();
    auto* sdk = static_cast<DesktopAdSdk*>(ads->sdk());
    // Each display call below should add exactly one request to the SDK's count.
    const std::size_t before = sdk->requestCount();

    PlatformServices::displayBigAD();
    PlatformServices::displaySelfBigAD();
    ASSERT_EQ(sdk->requestCount(), before + 2);
    const std::size_t kept = sdk->requests().size();
    ASSERT_GE(kept, 2u);
    // The last two kept requests name the big ad id and then the self big ad id, in the order the
    // calls were made.
    EXPECT_EQ(sdk->requests()[kept - 2], "show full-screen ad " + ads->bigADId() + " (animated)");
    EXPECT_EQ(sdk->requests()[kept - 1], "show full-screen ad " + ads->selfBigADId() + " (animated)");
    EXPECT_EQ(PlatformServices::onlineParameter("rate2"), "1");
    // A parameter missing from the params file reads as an empty string.
    EXPECT_EQ(PlatformServices::onlineParameter("rate3"), "");

    // The counter is reloaded from the platform's defaults, not kept from the launch.
    EXPECT_EQ(JewelNumber::getNumber(), 0);
    PlatformDefaults::setIntegerForKey("jewels", 70);
    EXPECT_EQ(JewelNumber::getNumber(), 0);
    PlatformServices::reloadJewelNumber();
    // The counter changes only on reload, and then 70 in the defaults shows as 10.
    EXPECT_EQ(JewelNumber::getNumber(), 10);
}

TEST_F(LaunchServicesTest, LaunchNeverClosesWhatIsOpen)
{
    // A level, a sub-level and a passed sub-level are opened before launch, and all of them must
    // survive it.
    GameSave::openLevel(3);
    GameSave::openSubLevel(3, 5);
    GameSave::passSubLevel(1, 1);
    runLaunchServices();
    EXPECT_TRUE(GameSave::isLevelOpen(3));
    EXPECT_TRUE(GameSave::isSubLevelOpen(3, 5));
    EXPECT_TRUE(GameSave::isSubLevelPassed(1, 1));
    EXPECT_TRUE(GameSave::isLevelOpen(1));
}

TEST_F(LaunchServicesTest, LaunchLogNeverCarriesAWholeAppKey)
{
    std::vector<std::string> lines;
    CCLogSetSink([&lines](const std::string& line) { lines.push_back(line); });
    CCDirector::sharedDirector()->runWithScene(CCScene::create());

    runLaunchServices();
    CCLogSetSink(nullptr);

    // A run of 16 or more lowercase hex digits counts as a whole key. Each log line must avoid
    // one, and at least one line must show the masked form with "...".
    const std::regex wholeKey("[0-9a-f]{16,}");
    bool sawAKeyMention = false;
    for (const std::string& line : lines) {
        EXPECT_FALSE(std::regex_search(line, wholeKey)) << line;
        sawAKeyMention = sawAKeyMention || line.find("...") != std::string::npos;
    }
    EXPECT_TRUE(sawAKeyMention);
    // A 32-digit lowercase hex key keeps only its last four characters after "...". The short
    // "cafe" and the uppercase run on the next line are left untouched.
    EXPECT_EQ(maskAppKeys("key 7fcf6788299c9016730c021b7ea6e974 type 1"), "key ...e974 type 1");
    EXPECT_EQ(maskAppKeys("short cafe and UPPER ABCDEF0123456789ABCD"), "short cafe and UPPER ABCDEF0123456789ABCD");
}

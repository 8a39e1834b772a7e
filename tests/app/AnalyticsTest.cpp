#include "Analytics.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "EngineFixture.h"

using namespace cocos2d;

namespace {

// A service that has not started yet, with an empty data directory.
class AnalyticsTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Analytics::resetForTests();
    }

    void TearDown() override
    {
        Analytics::resetForTests();
        EngineFixture::TearDown();
    }

    static void writeParams(const std::string& text) { std::ofstream(Analytics::onlineParamsPath()) << text; }
};

} // namespace

TEST_F(AnalyticsTest, Rate2ComesFromTheOnlineParametersFile)
{
    Analytics::startWithAppKey(Analytics::configuredAppKey());
    Analytics::updateOnlineConfig();
    // No file: nothing held, and an absent "rate2" is not "1".
    EXPECT_EQ(Analytics::getConfigParams("rate2"), "");

    writeParams("# switched on for the spring event\nrate2 = 1\nother=x=y\n");
    Analytics::updateOnlineConfig();
    EXPECT_EQ(Analytics::getConfigParams("rate2"), "1");
    EXPECT_EQ(Analytics::getConfigParams("other"), "x=y");
    EXPECT_EQ(Analytics::getConfigParams("rate"), "");
}

TEST_F(AnalyticsTest, MissingOrDamagedFileKeepsTheParametersHeld)
{
    Analytics::startWithAppKey("0123456789abcdef01234567");
    writeParams("rate2=1\n");
    Analytics::updateOnlineConfig();

    writeParams("rate2=0\nthis line has no value\n");
    Analytics::updateOnlineConfig();
    EXPECT_EQ(Analytics::getConfigParams("rate2"), "1");

    std::remove(Analytics::onlineParamsPath().c_str());
    Analytics::updateOnlineConfig();
    EXPECT_EQ(Analytics::getConfigParams("rate2"), "1");

    writeParams("rate2=0\n");
    Analytics::updateOnlineConfig();
    EXPECT_EQ(Analytics::getConfigParams("rate2"), "0");
}

TEST_F(AnalyticsTest, RefreshNeedsAStartAndStartHappensOnce)
{
    writeParams("rate2=1\n");
    Analytics::updateOnlineConfig();
    EXPECT_EQ(Analytics::getConfigParams("rate2"), "");
    Analytics::startWithAppKey(Analytics::configuredAppKey());
    Analytics::startWithAppKey(Analytics::configuredAppKey());
    EXPECT_TRUE(Analytics::isStarted());
    Analytics::updateOnlineConfig();
    EXPECT_EQ(Analytics::getConfigParams("rate2"), "1");
}

TEST_F(AnalyticsTest, AppKeySettingDefaultsToTheBuiltInKey)
{
    unsetenv("FIVETIGERS_ANALYTICS_KEY");
    const std::string builtIn = Analytics::configuredAppKey();
    EXPECT_EQ(builtIn.size(), 24u);
    EXPECT_EQ(builtIn.find_first_not_of("0123456789abcdef"), std::string::npos);
    setenv("FIVETIGERS_ANALYTICS_KEY", "ffffffffffffffffffffffff", 1);
    EXPECT_EQ(Analytics::configuredAppKey(), "ffffffffffffffffffffffff");
    setenv("FIVETIGERS_ANALYTICS_KEY", "fffffffffffffffffffffffff", 1);
    EXPECT_EQ(Analytics::configuredAppKey(), builtIn);
    unsetenv("FIVETIGERS_ANALYTICS_KEY");
}

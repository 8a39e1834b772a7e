/*
 * Checks that when no opener program can be found, opening the store page logs one non-debug line
 * that holds the page address and an install hint.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ScopedEnv.h"
#include "StorePage.h"

using namespace cocos2d;

class StorePageTest : public EngineFixture {
protected:
    void TearDown() override
    {
        // Also cleared here, so a test that stops early leaves neither the sink nor the address
        // set.
        CCLogSetLevelSink(nullptr);
        setStorePageAddress("");
        EngineFixture::TearDown();
    }
};

// A page that cannot open is one problem: the player is told once why, and where the page is.
TEST_F(StorePageTest, PageWithoutAnOpenerIsOneLineNamingItsAddress)
{
    // Overwrite flag 0 keeps any driver already chosen.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_TRUE(CCEGLView::sharedOpenGLView()->initWindowed("Five Tigers test", 960, 640));
    const std::string noOpener = makeTempDir("ft-no-opener");
    std::vector<std::string> shown;
    {
        // PATH names only an empty directory, so no opener is found; ScopedEnv restores PATH when
        // the block ends.
        ScopedEnv path("PATH", noOpener);
        CCLogSetLevelSink([&shown](CCLogLevel level, const std::string& line) {
            if (level != kCCLogDebug)
                shown.push_back(line);
        });
        setStorePageAddress("https://example.invalid/store");
        openStorePage();
        CCLogSetLevelSink(nullptr);
    }
    removeTree(noOpener);
    ASSERT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
    EXPECT_NE(shown[0].find("https://example.invalid/store"), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("install xdg-utils"), std::string::npos) << shown[0];
}

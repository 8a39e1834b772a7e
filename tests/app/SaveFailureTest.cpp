// Saves that cannot reach the disk after a start that could: the player is told on screen, the
// saves keep trying, and the run ends with exit code 1 and one line naming the file and the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "ChildProcess.h"
#include "CCTime.h"
#include "GameRunner.h"
#include "GameSave.h"
#include "GameStartFixture.h"
#include "PlayerInfo.h"
#include "ScreenKit.h"

using namespace cocos2d;
namespace fs = std::filesystem;

namespace {

// The notices of failed saves on a scene.
std::vector<CCLabelTTF*> saveNoticesOn(CCScene* scene)
{
    std::vector<CCLabelTTF*> notices;
    if (!scene || !scene->getChildren())
        return notices;
    for (CCObject* object : *scene->getChildren()) {
        auto* node = static_cast<CCNode*>(object);
        if (node->getTag() == kTagSaveFailed)
            notices.push_back(dynamic_cast<CCLabelTTF*>(node));
    }
    return notices;
}

// The game started in this process as the desktop entry starts it, on the fixture's data
// directory; pointing the saves through a regular file afterwards makes every one of them fail.
class SaveFailureNoticeTest : public GameStartFixture {
protected:
    void SetUp() override
    {
        GameStartFixture::SetUp();
        PlayerInfo::resetForTests();
        CCTime::setFakeTime(1000000);
        AppOptions options;
        std::string error;
        const char* args[] = {"fivetigers", "--headless", "--size", "1136x640"};
        ASSERT_TRUE(parseAppOptions(4, args, options, error)) << error;
        options.dataDir = dataDir() + "/saves";
        options.resourcesDir = resourcesDir();
        app = startGame(options, "/nonexistent");
        ASSERT_NE(app, nullptr);
        stepFrames(2);
        savesDir = options.dataDir;
    }
    void TearDown() override
    {
        PlayerInfo::resetForTests();
        SceneManager::resetForTests();
        app.reset();
        GameStartFixture::TearDown();
    }
    std::string fileValue(const char* key)
    {
        CCUserDefault::purgeSharedUserDefault();
        return CCUserDefault::sharedUserDefault()->getStringForKey(key, "<absent>");
    }

    std::unique_ptr<AppDelegate> app;
    std::string savesDir;
};

} // namespace

TEST_F(SaveFailureNoticeTest, FailedSaveFloatsANoticeOverTheScreenAndTheNextSaveCarriesEverything)
{
    const std::string blocker = dataDir() + "/blocker";
    std::ofstream(blocker) << "x";
    CCFileUtils::sharedFileUtils()->setWritablePath(blocker + "/saves");
    CCDirector* director = CCDirector::sharedDirector();
    CCScene* title = director->getRunningScene();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(saveNoticesOn(title).empty());

    GameSave::toggleMusic();
    std::vector<CCLabelTTF*> notices = saveNoticesOn(title);
    ASSERT_EQ(notices.size(), 1u);
    ASSERT_NE(notices[0], nullptr);
    EXPECT_EQ(notices[0]->getString(), std::string(kSaveFailedText));
    EXPECT_EQ(notices[0]->getZOrder(), kZSaveFailed);
    EXPECT_TRUE(notices[0]->isVisible());
    // One notice at a time, however many saves fail while it is up.
    GameSave::toggleSound();
    PlayerInfo::getInstance()->addMoney(500);
    PlayerInfo::getInstance()->save();
    EXPECT_EQ(saveNoticesOn(title).size(), 1u);
    stepFrames(200);
    EXPECT_TRUE(saveNoticesOn(title).empty());

    // A save just before a change of screen: the notice goes with the screen coming in.
    CCScene* next = SceneManager::getInstance()->getStartScene();
    director->replaceScene(next);
    GameSave::openLevel(2);
    EXPECT_TRUE(saveNoticesOn(title).empty());
    EXPECT_EQ(saveNoticesOn(next).size(), 1u);
    stepFrames(1);
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_EQ(saveNoticesOn(next).size(), 1u);

    // The disk is back: the next save writes everything the failed ones held, and says nothing.
    CCFileUtils::sharedFileUtils()->setWritablePath(savesDir);
    stepFrames(200);
    GameSave::openLevel(3);
    EXPECT_TRUE(saveNoticesOn(director->getRunningScene()).empty());
    EXPECT_EQ(fileValue("music"), "true");
    EXPECT_EQ(fileValue("sound"), "true");
    EXPECT_EQ(fileValue("level2"), "true");
    EXPECT_EQ(fileValue("level3"), "true");
    EXPECT_EQ(fileValue("money"), std::to_string(PlayerInfo::getInstance()->money));
}

// The shipped executable on a data directory with room for the start-up's one-byte probe but not
// for a save: a file size limit of one byte (RLIMIT_FSIZE) makes every save's write fail after the
// start-up checks passed, as a full disk does (the system's reason is "File too large" here instead
// of "No space left on device"; the game takes the same path for both).
TEST(SaveFailureExitTest, RunWhoseSavesAllFailedExitsOneNamingTheFileAndTheReason)
{
    const std::string scratch = makeTempDir("ft-savefail-");
    ASSERT_FALSE(scratch.empty());
    const std::string data = scratch + "/data";

    ChildOptions limited;
    limited.fileSizeLimit = 1;
    const ChildRun r =
        ChildProcess(FT_GAME_EXECUTABLE,
                     {"--headless", "--frames", "3", "--data-dir", data, "--resources", FT_TEST_RESOURCES_DIR}, scratch,
                     {}, limited)
            .finish();
    const std::string& err = r.err;

    EXPECT_EQ(r.exitCode, 1) << err;
    const std::string file = data + "/UserDefault.xml";
    // One problem, one line: the failed saves during the run said it on the screen only (it used
    // to be a second line, at the first failure), and nothing half-written was left.
    EXPECT_EQ(err, "fivetigers: cannot save " + file + ": write the temporary file: File too large\n");
    EXPECT_FALSE(fs::exists(file));
    removeTree(scratch);
}

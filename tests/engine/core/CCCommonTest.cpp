#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CCCommon.h"

using namespace cocos2d;

TEST(CCCommonTest, LogFormatsOneLinePerCallIntoTheSink)
{
    std::vector<std::string> lines;
    CCLogSetSink([&](const std::string& line) { lines.push_back(line); });
    CCLog("width:%d height:%.1f %s", 960, 640.0, "ok");
    const std::string longText(3000, 'x');
    CCLog("%s", longText.c_str());
    CCLogSetSink(nullptr);
    CCLog("not captured");

    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("width:960 height:640.0 ok", lines[0]);
    EXPECT_EQ(longText, lines[1]);
}

TEST(CCCommonTest, LogLinesAroundTheShortLineBufferArriveWhole)
{
    // Lines up to 511 characters are formatted on the stack, longer ones on the heap.
    std::vector<std::string> lines;
    CCLogSetSink([&](const std::string& line) { lines.push_back(line); });
    for (std::size_t n : {0u, 1u, 510u, 511u, 512u, 513u}) {
        const std::string text(n, 'y');
        CCLog("%s", text.c_str());
    }
    CCLog("jian x=%f y=%f", 157.595093, 100.800087);
    CCLogSetSink(nullptr);

    ASSERT_EQ(7u, lines.size());
    const std::size_t sizes[] = {0, 1, 510, 511, 512, 513};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(std::string(sizes[i], 'y'), lines[i]) << sizes[i] << " characters";
    EXPECT_EQ("jian x=157.595093 y=100.800087", lines[6]);
}

// A battle logs an arrow's place every tick and every scenery tile: thousands of lines a session.
// They stay in the log; the terminal gets them only when asked, while warnings always reach it.
TEST(CCCommonTest, DebugLinesReachTheTerminalOnlyWhenAsked)
{
    const bool before = CCLogDebugToTerminal();
    std::vector<std::string> lines;
    CCLogSetSink([&](const std::string& line) { lines.push_back(line); });

    CCLogSetDebugToTerminal(false);
    testing::internal::CaptureStderr();
    CCLog(kCCLogDebug, "jian x=%f y=%f", 1.5, 2.5);
    CCLog("CCFileUtils: cannot open \"%s\": %s", "a.png", "No such file or directory");
    CCLog(kCCLogWarning, "warned %d", 3);
    const std::string quiet = testing::internal::GetCapturedStderr();

    CCLogSetDebugToTerminal(true);
    testing::internal::CaptureStderr();
    CCLog(kCCLogDebug, "x%d=   %f", 1, 300.0);
    const std::string asked = testing::internal::GetCapturedStderr();

    CCLogSetSink(nullptr);
    CCLogSetDebugToTerminal(before);

    EXPECT_EQ("CCFileUtils: cannot open \"a.png\": No such file or directory\nwarned 3\n", quiet);
    EXPECT_EQ("x1=   300.000000\n", asked);
    const std::vector<std::string> expected = {"jian x=1.500000 y=2.500000",
                                               "CCFileUtils: cannot open \"a.png\": No such file or directory",
                                               "warned 3", "x1=   300.000000"};
    EXPECT_EQ(expected, lines);
}

// The same problem met again (a damaged file read by every battle, a value read by every screen)
// was a line on the terminal each time. A warning reaches it once; the sink still gets every line,
// with its level, so a reader can tell the game's warnings from its debug lines.
TEST(CCCommonTest, AWarningReachesTheTerminalOnceAndTheSinkEveryTimeWithItsLevel)
{
    const bool before = CCLogDebugToTerminal();
    std::vector<std::pair<CCLogLevel, std::string>> lines;
    CCLogSetLevelSink([&](CCLogLevel level, const std::string& line) { lines.emplace_back(level, line); });
    CCLogSetDebugToTerminal(true);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        CCLog("CCCommonTest: the same file %s is damaged", "once.dat");
        CCLog(kCCLogWarning, "CCCommonTest: warning %d", i);
        CCLog(kCCLogDebug, "CCCommonTest: asked-for debug line");
    }
    const std::string shown = testing::internal::GetCapturedStderr();
    CCLogSetSink(nullptr);
    CCLogSetDebugToTerminal(before);

    EXPECT_EQ("CCCommonTest: the same file once.dat is damaged\nCCCommonTest: warning 0\n"
              "CCCommonTest: asked-for debug line\nCCCommonTest: warning 1\nCCCommonTest: asked-for debug line\n"
              "CCCommonTest: warning 2\nCCCommonTest: asked-for debug line\n",
              shown);
    ASSERT_EQ(9u, lines.size());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::make_pair(kCCLogWarning, std::string("CCCommonTest: the same file once.dat is damaged")),
                  lines[i * 3]);
        EXPECT_EQ(kCCLogWarning, lines[i * 3 + 1].first);
        EXPECT_EQ(std::make_pair(kCCLogDebug, std::string("CCCommonTest: asked-for debug line")), lines[i * 3 + 2]);
    }
}

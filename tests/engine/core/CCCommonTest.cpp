#include <gtest/gtest.h>

#include <string>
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

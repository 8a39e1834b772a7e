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

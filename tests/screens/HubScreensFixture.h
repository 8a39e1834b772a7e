#pragma once
// Shared seam of the hub, roster and upgrade screen tests: a fresh game on a chosen device, a
// fixed clock, the real touch path and what the screens played and opened.
#include <fstream>
#include <string>
#include <vector>

#include "ADCommon.h"
#include "AdSdk.h"
#include "Analytics.h"
#include "LaunchServices.h"
#include "PlatformServices.h"
#include "PlayerInfo.h"
#include "ScreenTestKit.h"
#include "RecordingAudio.h"

// Kept apart from the other screen suites' helpers, which share this test executable.
namespace hubscreens {

using screentests::Device;
using screentests::kPhone;
using screentests::kTablet;
using screentests::kWidePhone;

class HubScreensFixture : public screentests::ScreenFixture {
protected:
    static constexpr long kNow = 1700000000;

    void SetUp() override
    {
        ScreenFixture::SetUp();
        cocos2d::CCTime::setFakeTime(kNow);
        PlayerInfo::resetForTests();
        ADCommon::resetForTests();
        Analytics::resetForTests();
        // The hub asks the real ad wrapper for its ad, the upgrade screen the real analytics' "rate2".
        connectPlatformServices();
    }

    void TearDown() override
    {
        // A missing picture or sound, or any other failure the screens log, is a fault here.
        for (const std::string& line : logLines)
            for (const char* word : {"cannot", "Cannot", "missing", "Missing", "failed", "Failed"})
                EXPECT_EQ(line.find(word), std::string::npos) << line;
        SceneManager::resetForTests();
        PlayerInfo::resetForTests();
        PlatformServices::resetForTests();
        ADCommon::resetForTests();
        Analytics::resetForTests();
        ScreenFixture::TearDown();
    }

    // Starts the game afresh on another device (the screen metrics are decided anew).
    void useDevice(const Device& d) { startOn(d); }

    PlayerInfo* player() { return PlayerInfo::getInstance(); }

    // Two fingers down and up together, in one touch event each way, first a then b.
    void tapTogether(cocos2d::CCNode* a, cocos2d::CCNode* b)
    {
        cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
        const cocos2d::CCPoint pa = centreOf(a), pb = centreOf(b);
        const float sx = static_cast<float>(frameW) / designW, sy = static_cast<float>(frameH) / designH;
        const int ids[2] = {1, 2};
        const float xs[2] = {pa.x * sx, pb.x * sx};
        const float ys[2] = {frameH - pa.y * sy, frameH - pb.y * sy};
        view->handleTouchesBegin(2, ids, xs, ys);
        view->handleTouchesEnd(2, ids, xs, ys);
    }

    // The sound effects played so far, in order.
    static std::vector<std::string> effects()
    {
        std::vector<std::string> played;
        for (const auto& call : recordedAudio().calls())
            if (call.op == "playEffect")
                played.push_back(call.file);
        return played;
    }

    // The "rate2" online parameter as the analytics service would hand it out.
    void setOnlineRate2(const char* value)
    {
        std::ofstream(Analytics::onlineParamsPath()) << "rate2=" << value << "\n";
        Analytics::startWithAppKey(Analytics::configuredAppKey());
        Analytics::updateOnlineConfig();
    }

    static std::string textOf(cocos2d::CCLabelTTF* label) { return label ? label->getString() : "(none)"; }
};

} // namespace hubscreens

using hubscreens::Device;
using hubscreens::HubScreensFixture;
using hubscreens::kPhone;
using hubscreens::kTablet;
using hubscreens::kWidePhone;

#pragma once
// Shared seam of the hub, roster and upgrade screen tests: a fresh game on a chosen device, a
// fixed clock, the real touch path and what the screens played and opened.
#include <fstream>
#include <string>
#include <vector>

#include "ADCommon.h"
#include "AdSdk.h"
#include "Analytics.h"
#include "GameStartFixture.h"
#include "PlayerInfo.h"
#include "SimpleAudioEngine.h"

// Kept apart from the other screen suites' helpers, which share this test executable.
namespace hubscreens {

// A device the layout is worked out for: frame pixels and design points.
struct Device {
    const char* name;
    int frameW, frameH, designW, designH;
};

inline const Device kPhone{"480x320", 960, 640, 480, 320};
inline const Device kWidePhone{"568x320", 1136, 640, 568, 320};
inline const Device kTablet{"1024x768", 1024, 768, 1024, 768};

class HubScreensFixture : public GameStartFixture {
protected:
    static constexpr long kNow = 1700000000;

    void SetUp() override
    {
        GameStartFixture::SetUp();
        cocos2d::CCTime::setFakeTime(kNow);
        PlayerInfo::resetForTests();
        ADCommon::resetForTests();
        Analytics::resetForTests();
    }

    void TearDown() override
    {
        // A missing picture or sound, or any other failure the screens log, is a fault here.
        for (const std::string& line : logLines)
            for (const char* word : {"cannot", "Cannot", "missing", "Missing", "failed", "Failed"})
                EXPECT_EQ(line.find(word), std::string::npos) << line;
        SceneManager::resetForTests();
        PlayerInfo::resetForTests();
        ADCommon::resetForTests();
        Analytics::resetForTests();
        GameStartFixture::TearDown();
    }

    // Starts the game afresh on another device (the screen metrics are decided anew).
    void useDevice(const Device& d)
    {
        SceneManager::resetForTests();
        resetScreenMetricsForTests();
        useFrame(d.frameW, d.frameH, d.designW, d.designH);
    }

    PlayerInfo* player() { return PlayerInfo::getInstance(); }

    // Makes the scene the running one, as the director would at the next frame.
    template <typename Layer>
    Layer* show(cocos2d::CCScene* scene)
    {
        cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
        if (!director->getRunningScene()) {
            director->runWithScene(scene);
        } else if (director->getRunningScene() != scene) {
            director->replaceScene(scene);
            stepFrames(1);
        }
        return static_cast<Layer*>(scene->getChildren()->objectAtIndex(0));
    }

    static cocos2d::CCScene* runningScene() { return cocos2d::CCDirector::sharedDirector()->getRunningScene(); }

    static cocos2d::CCPoint centreOf(cocos2d::CCNode* node)
    {
        const cocos2d::CCSize size = node->getContentSize();
        return node->convertToWorldSpace(ccp(size.width / 2, size.height / 2));
    }

    // A finger down and up on the node's centre through the real touch path.
    static void tap(cocos2d::CCNode* node) { cocos2d::CCEGLView::sharedOpenGLView()->injectTap(centreOf(node)); }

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
        for (const auto& call : CocosDenshion::SimpleAudioEngine::sharedEngine()->recordedCalls())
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

    // The floating messages up on a layer, by text.
    static std::vector<std::string> floatingMessages(cocos2d::CCNode* layer, int zOrder = 20)
    {
        std::vector<std::string> texts;
        cocos2d::CCArray* children = layer->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            auto* node = static_cast<cocos2d::CCNode*>(children->objectAtIndex(i));
            if (node->getZOrder() == zOrder)
                if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(node))
                    texts.push_back(label->getString());
        }
        return texts;
    }

    static std::string textOf(cocos2d::CCLabelTTF* label) { return label ? label->getString() : "(none)"; }
};

} // namespace hubscreens

using hubscreens::Device;
using hubscreens::HubScreensFixture;
using hubscreens::kPhone;
using hubscreens::kTablet;
using hubscreens::kWidePhone;

#include <gtest/gtest.h>

#include "ScreenKit.h"
#include "ScreenTestKit.h"

using namespace cocos2d;

namespace {

class ScreenKitTest : public screentests::ScreenFixture {
protected:
    // The screen type and the wide flag are decided at once, as the first screen would.
    void useDevice(const screentests::Device& d)
    {
        startOn(d);
        getScreenType();
    }
};

// The scale a full-screen picture ends with, as the node reports it back (phones store half).
TEST_F(ScreenKitTest, FitToScreenStretchesByDeviceAndFactor)
{
    struct Case {
        screentests::Device device;
        float factor;
        float scaleX, scaleY;
    };
    const Case cases[] = {
        {screentests::kWidePhone, 1.0f, 0.5916667f, 0.5f}, {screentests::kWidePhone, 2.0f, 1.1833333f, 1.0f},
        {screentests::kPhone, 1.0f, 0.5f, 0.5f},           {screentests::kPhone, 2.0f, 1.0f, 1.0f},
        {screentests::kTablet, 1.0f, 1.0666667f, 1.2f},    {screentests::kTablet, 2.0f, 2.1333333f, 2.4f},
    };
    for (const Case& c : cases) {
        useDevice(c.device);
        CCNode* node = CCNode::create();
        fitToScreen(node, c.factor);
        EXPECT_NEAR(node->getScaleX(), c.scaleX, 1e-5f) << c.device.name << " x" << c.factor;
        EXPECT_NEAR(node->getScaleY(), c.scaleY, 1e-5f) << c.device.name << " x" << c.factor;
    }
}

// Only a lockable button without its own disabled picture greys its normal picture.
TEST_F(ScreenKitTest, DisabledLookOfButtons)
{
    useDevice(screentests::kPhone);
    auto colourOf = [](CCMenuItemSprite* item) {
        auto* disabled = static_cast<CCSprite*>(item->getDisabledImage());
        return disabled ? static_cast<int>(disabled->getColor().r) : -1;
    };
    EXPECT_EQ(colourOf(makeButton("backButton-hd.png", "backButtonDown-hd.png", nullptr, nullptr)), -1);
    EXPECT_EQ(colourOf(makeButton("subLevel.png", "subLevelDown.png", "subLevelDisable.png", nullptr, nullptr)), 255);
    EXPECT_EQ(colourOf(makeLockableButton("role2Button-hd.png", "role2ButtonDown-hd.png", "role2ButtonDisable-hd.png",
                                          nullptr, nullptr)),
              255);
    CCMenuItemSprite* greyed =
        makeLockableButton("update_btn_update.png", "update_btn_update.png", nullptr, nullptr, nullptr);
    EXPECT_EQ(colourOf(greyed), 128);
    const ccColor3B grey = static_cast<CCSprite*>(greyed->getDisabledImage())->getColor();
    EXPECT_EQ(grey.g, 128);
    EXPECT_EQ(grey.b, 128);
}

} // namespace

#pragma once
// Shared set-up of the level selection, sub-level selection and hero choice tests: a device of a
// given size, a fresh player on a frozen clock, taps through the real touch path, and screenshots.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GameSave.h"
#include "PlatformServices.h"
#include "PlayerInfo.h"
#include "ScreenTestKit.h"
#include "RecordingAudio.h"
#include "SpriteNumber.h"

using screentests::Device;
using screentests::kPhone;
using screentests::kTablet;
using screentests::kWidePhone;

class SelectionScreensFixture : public screentests::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Action value regenerates by the wall clock; a frozen one keeps every figure exact.
        cocos2d::CCTime::setFakeTime(1700000000);
        PlayerInfo::resetForTests();
        useDevice(kPhone);
    }

    void TearDown() override
    {
        PlatformServices::resetForTests();
        PlayerInfo::resetForTests();
        ScreenFixture::TearDown();
    }

    // Starts the game afresh on another screen: new view, undecided metrics, new screens.
    void useDevice(const Device& d)
    {
        startOn(d);
        getScreenType();
    }

    static PlayerInfo* player() { return PlayerInfo::getInstance(); }

    // Two fingers that touch and lift together: one began event and one ended event carry both.
    void tapTogether(cocos2d::CCNode* first, cocos2d::CCNode* second)
    {
        std::vector<cocos2d::CCTouch*> both;
        int id = 40;
        for (cocos2d::CCNode* node : {first, second}) {
            touches.push_back(std::make_unique<cocos2d::CCTouch>());
            const cocos2d::CCPoint at = centreOf(node);
            const float kx = static_cast<float>(frameW) / designW;
            const float ky = static_cast<float>(frameH) / designH;
            touches.back()->setTouchInfo(id++, at, cocos2d::CCPoint(at.x * kx, frameH - at.y * ky));
            both.push_back(touches.back().get());
        }
        cocos2d::CCTouchDispatcher* dispatcher = cocos2d::CCDirector::sharedDirector()->getTouchDispatcher();
        dispatcher->touchesBegan(both);
        dispatcher->touchesEnded(both);
    }

    static int effectsPlayed(const std::string& file)
    {
        int n = 0;
        for (const auto& call : recordedAudio().calls())
            n += (call.op == "playEffect" && call.file == file) ? 1 : 0;
        return n;
    }

    // Floating messages on a layer, by text.
    static std::vector<std::string> messagesOn(cocos2d::CCNode* layer) { return floatingMessages(layer); }

    // Children of a layer showing the image file, by their sprite's texture.
    static int spritesShowing(cocos2d::CCNode* layer, const char* file)
    {
        cocos2d::CCTexture2D* texture = cocos2d::CCTextureCache::sharedTextureCache()->addImage(file);
        int n = 0;
        for (cocos2d::CCObject* object : *layer->getChildren()) {
            auto* sprite = dynamic_cast<cocos2d::CCSprite*>(object);
            n += (sprite && !dynamic_cast<cocos2d::CCLabelTTF*>(object) && sprite->getTexture() == texture) ? 1 : 0;
        }
        return n;
    }

    // The value a digit display shows, read back from its visible digit sprites (units first).
    static int shownNumber(const SpriteNumber& record, float cellPixels)
    {
        if (!record.digits)
            return -1;
        int value = 0, scale = 1;
        for (cocos2d::CCObject* object : *record.digits) {
            auto* sprite = static_cast<cocos2d::CCSprite*>(object);
            if (!sprite->isVisible())
                break;
            value += scale * static_cast<int>(sprite->getTextureRect().origin.x / cellPixels + 0.5f);
            scale *= 10;
        }
        return value;
    }
    static constexpr float kSmallDigitPixels = 17.0f;
    static constexpr float kLargeDigitPixels = 21.0f;

    // Writes the running scene to FT_SCREENSHOTS_DIR/<name>.png when that variable names a
    // directory; a person looks at these.
    void screenshot(const std::string& name)
    {
        const char* dir = std::getenv("FT_SCREENSHOTS_DIR");
        if (!dir || !*dir)
            return;
        const std::string path = std::string(dir) + "/" + name + ".png";
        EXPECT_TRUE(cocos2d::CCEGLView::sharedOpenGLView()->saveFrameToPNG(path.c_str())) << path;
    }

    std::vector<std::unique_ptr<cocos2d::CCTouch>> touches;
};

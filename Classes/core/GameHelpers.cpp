/*
 * Holds the screen metrics every screen lays out against, plus small shared services. Start-up
 * writes the screen type and wide flag once; if they are asked for while still zero,
 * getScreenType's window-size fallback writes them instead. The scale helpers read them through
 * getScreenType. The hit test places each actor's boxes in the world with its position, scale and
 * flip, then compares every pair. Random numbers, distance, language and audio calls are thin
 * wrappers over the C library, the application and the audio engine.
 */
#include "GameHelpers.h"

#include <cmath>
#include <cstdlib>

#include "CCApplication.h"
#include "CCArray.h"
#include "CCDirector.h"
#include "CCString.h"
#include "SimpleAudioEngine.h"

using namespace cocos2d;

int32_t s_screenType = 0;
bool s_wideScreen = false;
bool s_phoneLayoutForced = false;

bool isPhoneLayoutForced() { return s_phoneLayoutForced; }

bool isWideScreen() { return s_wideScreen; }

int getScreenType()
{
    if (s_screenType != 0) {
        return s_screenType;
    }
    // Only reached when something asks before start-up has picked the design resolution.
    s_wideScreen = false;
    s_screenType = 1;
    // Fallback example: a 1024 x 768 window gives tablet, 568 x 320 gives phone with the wide
    // flag, and 480 x 320 stays a plain phone. The height test comes first, so a window that meets
    // both tests is a tablet.
    if (getWinHeight() % 768 == 0) {
        s_screenType = 2;
    } else if (getWinWidth() % 568 == 0) {
        s_wideScreen = true;
    }
    return s_screenType;
}

int getWinWidth() { return static_cast<int>(CCDirector::sharedDirector()->getWinSize().width); }

int getWinHeight() { return static_cast<int>(CCDirector::sharedDirector()->getWinSize().height); }

namespace {

// Phones use the 480 x 320 layout as it is; tablets stretch it by window size over the base.
float tabletScale(int windowSize, double base)
{
    if (getScreenType() != 2) {
        return 1.0f;
    }
    // Example: on a 1024 x 768 tablet getScaleX is 1024 / 480, about 2.13, and getScaleY is 768 /
    // 320 = 2.4.
    return static_cast<float>(static_cast<double>(windowSize) / base);
}

float boxValue(CCArray* boxes, unsigned int index)
{
    CCString* value = dynamic_cast<CCString*>(boxes->objectAtIndex(index));
    // An entry that is not a CCString reads as 0.
    return value != nullptr ? value->floatValue() : 0.0f;
}

// One box placed in the world: its centre and scaled size.
struct PlacedBox {
    float cx;
    float cy;
    float w;
    float h;
};

PlacedBox placeBox(CCArray* boxes, unsigned int box, bool flip, float x, float y, float scale)
{
    const unsigned int base = box * 4;
    const float bx = boxValue(boxes, base);
    const float by = boxValue(boxes, base + 1);
    const float w = boxValue(boxes, base + 2) * scale;
    const float h = boxValue(boxes, base + 3) * scale;
    // A flipped actor mirrors its boxes about the vertical line through its position.
    const float left = flip ? x - bx * scale - w : x + bx * scale;
    const float bottom = y + by * scale;
    // Returned as centre and full size so the overlap test can compare centre distances directly.
    return PlacedBox{left + w / 2.0f, bottom + h / 2.0f, w, h};
}

} // namespace

float getScaleX() { return tabletScale(getWinWidth(), 480.0); }

float getScaleY() { return tabletScale(getWinHeight(), 320.0); }

float getBackgroundScaleX() { return tabletScale(getWinWidth(), 960.0); }

float getBackgroundScaleY() { return tabletScale(getWinHeight(), 640.0); }

float getPadFactor() { return getScreenType() == 2 ? 2.0f : 1.0f; }

float getHdFactor() { return 2.0f; }

int randomInt(int low, int high)
{
    const int r = std::rand();
    // Expects high >= low; r % (high - low + 1) lies in [0, high - low], so randomInt(1, 6) adds 0
    // to 5 to 1.
    return low + r % (high - low + 1);
}

void seedRandom(unsigned seed) { std::srand(seed); }

float distanceBetween(float x1, float y1, float x2, float y2)
{
    const float dx = x1 - x2;
    const float dy = y1 - y2;
    return std::sqrt(dx * dx + dy * dy);
}

bool isChineseLanguage()
{
    CCApplication* app = CCApplication::sharedApplication();
    // False when there is no application object.
    return app != nullptr && app->getCurrentLanguage() == kLanguageChinese;
}

bool hitBoxesOverlap(CCArray* boxesA, bool flipA, CCArray* boxesB, bool flipB, float xA, float yA, float scaleA,
                     float xB, float yB, float scaleB)
{
    // A missing or empty list hits nothing.
    if (boxesA == nullptr || boxesB == nullptr || boxesA->count() == 0 || boxesB->count() == 0) {
        return false;
    }
    // Whole boxes only: a list of 10 strings gives two boxes, and the last two strings are never
    // read.
    const unsigned int countA = boxesA->count() / 4;
    const unsigned int countB = boxesB->count() / 4;
    for (unsigned int i = 0; i < countA; ++i) {
        const PlacedBox a = placeBox(boxesA, i, flipA, xA, yA, scaleA);
        for (unsigned int j = 0; j < countB; ++j) {
            // B's boxes are placed again for every box of A; the first overlapping pair returns at
            // once.
            const PlacedBox b = placeBox(boxesB, j, flipB, xB, yB, scaleB);
            const float dx = a.cx - b.cx;
            const float dy = a.cy - b.cy;
            // Two boxes overlap on an axis when their centres are closer than half their summed
            // sizes. Squaring avoids abs, e.g. widths 40 and 20 overlap in x only while the
            // centres are under 30 apart.
            const float sw = a.w + b.w;
            const float sh = a.h + b.h;
            // Strict: boxes that only touch edge to edge do not hit.
            if (dx * dx < sw * sw / 4.0f && dy * dy < sh * sh / 4.0f) {
                return true;
            }
        }
    }
    return false;
}

void playEffect(const char* file) { CocosDenshion::SimpleAudioEngine::sharedEngine()->playEffect(file, false); }

void playMusic(const char* file) { CocosDenshion::SimpleAudioEngine::sharedEngine()->playBackgroundMusic(file, true); }

void playMusicOnce(const char* file)
{
    CocosDenshion::SimpleAudioEngine::sharedEngine()->playBackgroundMusic(file, false);
}

void stopMusic() { CocosDenshion::SimpleAudioEngine::sharedEngine()->stopBackgroundMusic(); }

const char* resourceName(const char* file) { return file; }

void resetScreenMetricsForTests()
{
    // Zero makes the next getScreenType decide again from the window size.
    s_screenType = 0;
    s_wideScreen = false;
    s_phoneLayoutForced = false;
}

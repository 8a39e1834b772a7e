#pragma once
// Game-wide helpers: screen metrics and scale factors, random integers, distance, the battle's
// hit-box overlap test, the audio shortcuts and resource names.
#include <cstdint>

namespace cocos2d {
class CCArray;
}

// Decided once at start-up (AppDelegate) or by getScreenType's fallback: 0 undecided, 1 phone,
// 2 tablet.
extern int32_t s_screenType;
// True when the design resolution is the 568 x 320 wide phone layout.
extern bool s_wideScreen;
// Would select the phone artwork of the battle controls on a tablet; nothing sets it. Kept, with
// isPhoneLayoutForced, as part of the helpers' published interface: the controls ask it.
extern bool s_phoneLayoutForced;

bool isPhoneLayoutForced();
bool isWideScreen();
// 1 phone, 2 tablet. Decides from the window size if start-up has not decided yet.
int getScreenType();
// The director's window size (the design size) truncated to whole points.
int getWinWidth();
int getWinHeight();

// UI and level-coordinate scale: window over 480 x 320 on tablets, 1 on phones.
float getScaleX();
float getScaleY();
// Full-screen background scale: window over 960 x 640 on tablets, 1 on phones.
float getBackgroundScaleX();
float getBackgroundScaleY();
// 2 on tablets, 1 on phones.
float getPadFactor();
// Pixels per point inside the "-hd" images.
float getHdFactor();

// An integer in [low, high] from the C generator (never seeded by the game).
int randomInt(int low, int high);
// Seeds the generator behind randomInt, so a test or a replay rolls the same numbers again. The
// game itself never calls it.
void seedRandom(unsigned seed);
float distanceBetween(float x1, float y1, float x2, float y2);
bool isChineseLanguage();

// Whether any box of A overlaps any box of B. Each list is a CCArray of CCString, four strings
// (x, y, w, h) per box in unscaled points relative to the actor's anchor; a flipped actor mirrors
// its boxes about its x position. Touching edges do not overlap.
bool hitBoxesOverlap(cocos2d::CCArray* boxesA, bool flipA, cocos2d::CCArray* boxesB, bool flipB, float xA, float yA,
                     float scaleA, float xB, float yB, float scaleB);

// Plays a sound effect once.
void playEffect(const char* file);
// Starts background music looping.
void playMusic(const char* file);
// Starts background music without looping.
void playMusicOnce(const char* file);
// Stops the background music.
void stopMusic();

// The name of a resource file as the game loads it (the names are used as they are). Kept as part
// of the helpers' published interface: the digit displays, the hit effects, the foreground and the
// title pass their image names through it, so a renamed resource set changes one place.
const char* resourceName(const char* file);

// Forgets the decided screen type and wide flag, so a test can start the game again on another
// frame size.
void resetScreenMetricsForTests();

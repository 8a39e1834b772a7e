#pragma once
#include <functional>

namespace cocos2d {

struct cc_timeval {
    long tv_sec = 0;
    long tv_usec = 0;
};

// Every wall-clock read and sleep of the engine and the game goes through here, so tests can set
// the time and sleeps advance it instead of blocking.
class CCTime {
public:
    static int gettimeofdayCocos2d(cc_timeval* tp, void* tzp);
    static double timersubCocos2d(cc_timeval* start, cc_timeval* end); // milliseconds
    // Monotonic microseconds for frame timing.
    static long long monotonicMicros();
    static void sleepMicros(long long micros);

    // Test clock: while set, time reads answer it and sleeps advance it.
    static void setFakeTime(long seconds, long microseconds = 0);
    // The same for the frame clock alone: monotonic reads answer it and sleeps advance it, while
    // the time of day stays the real one. For runs that must replay frame for frame but may write
    // into a player's saves, where a fake time of day would stay behind.
    static void setFakeFrameClock(long seconds);
    static void advanceFakeTime(long long micros);
    static void clearFakeTime();
    static bool isFakeTime();
};

} // namespace cocos2d

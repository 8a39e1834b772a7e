#include "CCTime.h"

#include <cerrno>
#include <ctime>
#include <sys/time.h>

namespace cocos2d {

namespace {

// The test clock, in microseconds since the epoch; only meaningful while s_fakeActive. The time of
// day answers it only with s_fakeTimeOfDay.
bool s_fakeActive = false;
bool s_fakeTimeOfDay = false;
long long s_fakeMicros = 0;

constexpr long long kMicrosPerSecond = 1000000LL;

} // namespace

int CCTime::gettimeofdayCocos2d(cc_timeval* tp, void* /*tzp*/)
{
    if (!tp)
        return -1;
    if (s_fakeActive && s_fakeTimeOfDay) {
        // Floor division keeps tv_usec in [0, 1e6) for times before the epoch too.
        long long seconds = s_fakeMicros / kMicrosPerSecond;
        long long micros = s_fakeMicros % kMicrosPerSecond;
        if (micros < 0) {
            micros += kMicrosPerSecond;
            --seconds;
        }
        tp->tv_sec = static_cast<long>(seconds);
        tp->tv_usec = static_cast<long>(micros);
        return 0;
    }
    timeval now{};
    if (gettimeofday(&now, nullptr) != 0)
        return -1;
    tp->tv_sec = now.tv_sec;
    tp->tv_usec = now.tv_usec;
    return 0;
}

double CCTime::timersubCocos2d(cc_timeval* start, cc_timeval* end)
{
    if (!start || !end)
        return 0.0;
    return static_cast<double>(end->tv_sec - start->tv_sec) * 1000.0 +
           static_cast<double>(end->tv_usec - start->tv_usec) / 1000.0;
}

long long CCTime::monotonicMicros()
{
    if (s_fakeActive)
        return s_fakeMicros;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * kMicrosPerSecond + now.tv_nsec / 1000;
}

void CCTime::sleepMicros(long long micros)
{
    if (micros <= 0)
        return;
    if (s_fakeActive) {
        s_fakeMicros += micros;
        return;
    }
    timespec remaining{};
    remaining.tv_sec = static_cast<time_t>(micros / kMicrosPerSecond);
    remaining.tv_nsec = static_cast<long>((micros % kMicrosPerSecond) * 1000);
    // A signal must not cut the battle's hit-stop short: sleep out whatever is left.
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}

void CCTime::setFakeTime(long seconds, long microseconds)
{
    s_fakeActive = true;
    s_fakeTimeOfDay = true;
    s_fakeMicros = static_cast<long long>(seconds) * kMicrosPerSecond + microseconds;
}

void CCTime::setFakeFrameClock(long seconds)
{
    setFakeTime(seconds);
    s_fakeTimeOfDay = false;
}

void CCTime::advanceFakeTime(long long micros)
{
    if (s_fakeActive)
        s_fakeMicros += micros;
}

void CCTime::clearFakeTime()
{
    s_fakeActive = false;
    s_fakeTimeOfDay = false;
    s_fakeMicros = 0;
}

bool CCTime::isFakeTime() { return s_fakeActive; }

} // namespace cocos2d

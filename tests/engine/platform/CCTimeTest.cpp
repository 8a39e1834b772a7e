#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "CCTime.h"

using namespace cocos2d;

namespace {

// Every test starts and ends on the real clock.
class CCTimeTest : public ::testing::Test {
protected:
    void SetUp() override { CCTime::clearFakeTime(); }
    void TearDown() override { CCTime::clearFakeTime(); }
};

} // namespace

TEST_F(CCTimeTest, FakeClockAnswersReadsAndSleepsAdvanceItWithCarry)
{
    CCTime::setFakeTime(1700000000, 250000);
    ASSERT_TRUE(CCTime::isFakeTime());

    cc_timeval now;
    ASSERT_EQ(0, CCTime::gettimeofdayCocos2d(&now, nullptr));
    EXPECT_EQ(1700000000, now.tv_sec);
    EXPECT_EQ(250000, now.tv_usec);
    const long long monotonicBefore = CCTime::monotonicMicros();

    // A 10 s sleep would hang the test if it blocked for real.
    CCTime::sleepMicros(10 * 1000000LL);
    CCTime::advanceFakeTime(900000);
    CCTime::sleepMicros(-5); // negative sleeps are ignored, never rewinding the clock

    ASSERT_EQ(0, CCTime::gettimeofdayCocos2d(&now, nullptr));
    EXPECT_EQ(1700000011, now.tv_sec);
    EXPECT_EQ(150000, now.tv_usec);
    EXPECT_EQ(10900000, CCTime::monotonicMicros() - monotonicBefore);
}

// A run that replays frame for frame on a player's saves: its frames and sleeps go by the fake
// clock, and the time of day, which the saves keep, stays the real one.
TEST_F(CCTimeTest, FakeFrameClockLeavesTheTimeOfDayReal)
{
    CCTime::setFakeFrameClock(1700000000);
    ASSERT_TRUE(CCTime::isFakeTime());
    EXPECT_EQ(CCTime::monotonicMicros(), 1700000000LL * 1000000);
    CCTime::sleepMicros(10 * 1000000LL); // at once: a real sleep would hang the test
    CCTime::advanceFakeTime(500000);
    EXPECT_EQ(CCTime::monotonicMicros(), 1700000010LL * 1000000 + 500000);

    cc_timeval now;
    ASSERT_EQ(0, CCTime::gettimeofdayCocos2d(&now, nullptr));
    EXPECT_LE(std::labs(now.tv_sec - static_cast<long>(std::time(nullptr))), 2);

    // Setting the whole fake clock again fakes the time of day too.
    CCTime::setFakeTime(1000, 0);
    ASSERT_EQ(0, CCTime::gettimeofdayCocos2d(&now, nullptr));
    EXPECT_EQ(now.tv_sec, 1000);
}

TEST_F(CCTimeTest, ClearingTheFakeClockReturnsToTheRealOne)
{
    CCTime::setFakeTime(1000, 0);
    CCTime::clearFakeTime();
    EXPECT_FALSE(CCTime::isFakeTime());
    CCTime::advanceFakeTime(5000000); // no fake clock to move: the real clock is untouched

    cc_timeval now;
    ASSERT_EQ(0, CCTime::gettimeofdayCocos2d(&now, nullptr));
    const long wall = static_cast<long>(std::time(nullptr));
    EXPECT_LE(std::labs(now.tv_sec - wall), 2);
    EXPECT_GE(now.tv_usec, 0);
    EXPECT_LT(now.tv_usec, 1000000);
    EXPECT_EQ(-1, CCTime::gettimeofdayCocos2d(nullptr, nullptr));
}

TEST_F(CCTimeTest, RealSleepBlocksAtLeastItsDurationOnTheMonotonicClock)
{
    const long long before = CCTime::monotonicMicros();
    CCTime::sleepMicros(20000);
    EXPECT_GE(CCTime::monotonicMicros() - before, 20000);
}

TEST_F(CCTimeTest, FakeTimesBeforeTheEpochKeepMicrosecondsInRange)
{
    CCTime::setFakeTime(0, 0);
    CCTime::advanceFakeTime(-1500000);
    cc_timeval now;
    CCTime::gettimeofdayCocos2d(&now, nullptr);
    EXPECT_EQ(-2, now.tv_sec);
    EXPECT_EQ(500000, now.tv_usec);
}

TEST_F(CCTimeTest, TimersubGivesMilliseconds)
{
    struct Case {
        cc_timeval start, end;
        double millis;
    };
    const Case cases[] = {
        {{1, 500000}, {3, 250000}, 1750.0},
        {{10, 0}, {10, 1500}, 1.5},
        {{5, 0}, {4, 999000}, -1.0},
        {{7, 123}, {7, 123}, 0.0},
    };
    for (const Case& c : cases) {
        cc_timeval start = c.start, end = c.end;
        EXPECT_DOUBLE_EQ(c.millis, CCTime::timersubCocos2d(&start, &end)) << start.tv_sec << "." << start.tv_usec;
    }
    cc_timeval any;
    EXPECT_EQ(0.0, CCTime::timersubCocos2d(nullptr, &any));
}

/*
 * Keeps the jewel count in memory and writes it to the platform defaults after every change. The
 * stored value is the count times the rate, and getNumber divides the rate back out.
 */
#include "JewelNumber.h"

#include <algorithm>
#include <limits>

#include "CCCommon.h"
#include "PlatformDefaults.h"

using namespace cocos2d;

namespace {

constexpr int32_t kDefaultRate = 7;
int32_t s_jewels = 0;
int32_t s_rate = kDefaultRate;

// The counter saturates rather than wrapping around.
int32_t clampToInt32(int64_t v)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void store() { PlatformDefaults::setIntegerForKey("jewels", s_jewels); }

} // namespace

// The counter never goes below 0 in play; an edited store's negative count reads as 0.
void JewelNumber::initNumber() { s_jewels = std::max(PlatformDefaults::getIntegerForKey("jewels", 0), 0); }

void JewelNumber::addNumber(int32_t n)
{
    // Widened to 64 bits before multiplying, so n times the rate cannot overflow. Example: adding
    // 3 at rate 7 stores 21 more, which reads back as 3.
    s_jewels = clampToInt32(static_cast<int64_t>(s_jewels) + static_cast<int64_t>(n) * s_rate);
    store();
}

void JewelNumber::subNumber(int32_t n)
{
    s_jewels = std::max(clampToInt32(static_cast<int64_t>(s_jewels) - static_cast<int64_t>(n) * s_rate), 0);
    store();
}

// Integer division by the current rate: 20 stored at rate 7 shows as 2.
int32_t JewelNumber::getNumber() { return s_jewels / s_rate; }

void JewelNumber::setRate(int32_t rate)
{
    if (rate < 1) {
        CCLog("Jewel rate %d refused; keeping %d", rate, s_rate);
        return;
    }
    s_rate = rate;
}

void JewelNumber::resetForTests()
{
    s_jewels = 0;
    s_rate = kDefaultRate;
}

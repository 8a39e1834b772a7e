#pragma once
// The battle's damage, score and reward sums, taken in 64 bits and held at the int32 limits: no
// stat, however large, turns a blow into a heal or a score into a wrapped number, and every sum
// that fits comes out exactly as in plain int arithmetic.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace BattleMath {

constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();

inline int32_t saturate(int64_t v) { return static_cast<int32_t>(std::clamp(v, kIntMin, kIntMax)); }

// A float sum turned into an int the way a cast does where it fits, held at the limits elsewhere.
inline int32_t saturateFloat(float v)
{
    if (v >= 2147483648.0f)
        return static_cast<int32_t>(kIntMax);
    if (v < -2147483648.0f || v != v)
        return static_cast<int32_t>(kIntMin);
    return static_cast<int32_t>(v);
}

// The square of a stat, held at the int maximum: from there on every blow it feeds is the largest
// anyway, and sums of such squares stay far inside 64 bits.
inline int64_t squared(int32_t v) { return std::min(static_cast<int64_t>(v) * v, kIntMax); }

// The game's randomInt over a range that may leave the int range: the same single draw of the
// generator and, wherever randomInt's own sums fit, the same result.
inline int64_t randomBetween(int64_t low, int64_t high) { return low + std::rand() % (high - low + 1); }

// A hero's blow on an enemy: 7 to 10 times its base, plus 100. A base beyond the int range
// already gives the largest blow, so it is held there before it is multiplied.
inline int32_t heroBlow(int64_t base)
{
    const int64_t b = std::clamp<int64_t>(base, 0, kIntMax);
    return saturate(randomBetween(7 * b, 10 * b) + 100);
}

inline void addScore(int32_t& score, int64_t n) { score = saturate(static_cast<int64_t>(score) + n); }

} // namespace BattleMath

#pragma once
#include <cstdint>

// The jewel counter, kept in the platform's user defaults under "jewels" multiplied by a rate;
// the game reloads it at launch and on a few screen builds but never shows or spends it.
class JewelNumber final {
public:
    JewelNumber() = delete;

    // jewels := the stored "jewels" (0 when absent).
    static void initNumber();
    static void addNumber(int32_t n);
    // Never stores less than 0.
    static void subNumber(int32_t n);
    // The shown count: the stored count divided by the rate.
    static int32_t getNumber();
    // A rate below 1 would make the shown count meaningless (or divide by zero); it is refused.
    static void setRate(int32_t rate);

    // Offer-wall hooks; there is no offer wall.
    static void initWall() {}
    static void showWall(int32_t) {}
    static bool hasWall() { return false; }

    // Back to 0 jewels and the rate 7 (tests only).
    static void resetForTests();
};

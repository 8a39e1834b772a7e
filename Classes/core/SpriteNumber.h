#pragma once
#include <cstdint>

namespace cocos2d {
class CCArray;
class CCNode;
} // namespace cocos2d

// A row of up to seven digit sprites cut from a digit strip and centred on a point of a parent
// node. The owner keeps the record (zero-filled before first use) and passes it by pointer; the
// small style (show/setNumber) and the large style (showDigits/setDigits) differ only in image,
// cell, spacing and z-order.
struct SpriteNumber {
    // The seven digit sprites, units first; null while the record is empty. Retained by the record.
    cocos2d::CCArray* digits = nullptr;
    int32_t x = 0;
    int32_t y = 0;

    // The most digits a display draws; a longer number loses its leading digits.
    static constexpr int kMaxDigits = 7;

    // Creates the sprites on parent on the first call (later calls keep them where they are),
    // then lays value out centred on (x, y).
    static void show(SpriteNumber* record, int value, cocos2d::CCNode* parent, int x, int y);
    static void showDigits(SpriteNumber* record, int value, cocos2d::CCNode* parent, int x, int y);
    // Lays a new value out on the sprites of a shown record, at its stored position.
    static void setNumber(SpriteNumber* record, int value);
    static void setDigits(SpriteNumber* record, int value);
    // Takes the sprites off parent and empties the record.
    static void remove(SpriteNumber* record, cocos2d::CCNode* parent);
};

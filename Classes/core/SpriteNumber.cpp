/*
 * Draws a number as a row of digit sprites cut from a strip image, in two styles that share one
 * code path. showWithStyle creates seven sprites on the parent once and retains their array in the
 * caller's record; layOut then gives each sprite its digit's cell and position. The setters reuse
 * the record's stored x and y, and remove detaches and releases everything. layOut and remove do
 * nothing for a record with no array.
 */
#include "SpriteNumber.h"

#include <cstdio>
#include <cstring>

#include "CCArray.h"
#include "CCSprite.h"
#include "GameHelpers.h"

using namespace cocos2d;

namespace {

// Cell size in points, advance in points before the pad factor.
struct DigitStyle {
    const char* image;
    float cellWidth;
    float cellHeight;
    float advance;
    int zOrder;
};

// The small style draws at the higher z-order, so small numbers appear over large ones on the same
// parent.
const DigitStyle kSmallStyle = {"number1-hd.png", 8.5f, 12.0f, 9.0f, 6000};
const DigitStyle kLargeStyle = {"number-hd.png", 10.5f, 14.0f, 12.0f, 5000};

void layOut(SpriteNumber* record, int value, const DigitStyle& style)
{
    if (!record->digits)
        return;
    // Displays show counts and costs; a negative value has no digits of its own and shows 0.
    if (value < 0)
        value = 0;
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    // len counts every digit, even past seven, so a long number is centred on its full length
    // while only its lowest seven digits are drawn.
    const int len = static_cast<int>(strlen(text));
    const float hd = getHdFactor();
    const float step = style.advance * getPadFactor();
    // The middle of the len positions falls on x, so the units digit stands half the row right.
    const float unitsX = static_cast<float>(record->x) + static_cast<float>(len - 1) * step / 2.0f;

    int divisor = 1;
    for (int j = 0; j < SpriteNumber::kMaxDigits; ++j) {
        auto* sprite = static_cast<CCSprite*>(record->digits->objectAtIndex(j));
        if (!sprite)
            continue;
        if (j < len) {
            const int digit = (value / divisor) % 10;
            // Cells run left to right in digit order: digit 3 of the small style starts 3 × 8.5
            // points, times the hd factor, into the strip.
            sprite->setTextureRect(
                CCRect(digit * style.cellWidth * hd, 0.0f, style.cellWidth * hd, style.cellHeight * hd));
            sprite->setVisible(true);
            sprite->setPosition(unitsX - static_cast<float>(j) * step, static_cast<float>(record->y));
        } else {
            // Hiding unused positions keeps a shorter value from leaving a longer one's leading
            // digits on screen.
            sprite->setVisible(false);
        }
        if (j + 1 < SpriteNumber::kMaxDigits)
            divisor *= 10;
    }
}

void showWithStyle(SpriteNumber* record, int value, CCNode* parent, int x, int y, const DigitStyle& style)
{
    // Sprites are made only on the first call; showing the record again with another parent leaves
    // them on the first.
    if (!record->digits) {
        record->digits = CCArray::create();
        // CCArray::create returns an autoreleased array, so without this retain it would be freed;
        // remove releases it.
        record->digits->retain();
        for (int j = 0; j < SpriteNumber::kMaxDigits; ++j) {
            CCSprite* sprite = CCSprite::create(resourceName(style.image));
            sprite->setScale(1.0f);
            parent->addChild(sprite, style.zOrder);
            record->digits->addObject(sprite);
        }
    }
    record->x = x;
    record->y = y;
    layOut(record, value, style);
}

} // namespace

void SpriteNumber::show(SpriteNumber* record, int value, CCNode* parent, int x, int y)
{
    showWithStyle(record, value, parent, x, y, kSmallStyle);
}

void SpriteNumber::showDigits(SpriteNumber* record, int value, CCNode* parent, int x, int y)
{
    showWithStyle(record, value, parent, x, y, kLargeStyle);
}

void SpriteNumber::setNumber(SpriteNumber* record, int value) { layOut(record, value, kSmallStyle); }

void SpriteNumber::setDigits(SpriteNumber* record, int value) { layOut(record, value, kLargeStyle); }

void SpriteNumber::remove(SpriteNumber* record, CCNode* parent)
{
    if (!record->digits)
        return;
    // parent must be the node the sprites were added to.
    for (CCObject* sprite : *record->digits)
        parent->removeChild(static_cast<CCNode*>(sprite), true);
    record->digits->release();
    record->digits = nullptr;
}

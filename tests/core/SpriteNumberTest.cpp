/*
 * Checks SpriteNumber, a plain record plus static functions that draw a non-negative integer as
 * digit sprites. The sprites are cut from one strip, one cell per digit value. The first show adds
 * seven sprites, units first, to a parent and centres them on a point; setNumber and setDigits
 * reuse them and hide the unused ones. remove drops them and nulls the record's array. The small
 * style uses 17 by 24 cells set 9 apart at depth 6000; the large style, from showDigits, uses 21
 * by 28 cells set 12 apart at depth 5000.
 */
#include "SpriteNumber.h"

#include <vector>

#include "EngineFixture.h"
#include "GameHelpers.h"

using namespace cocos2d;

namespace {

// A phone layout (unless a test switches), a parent node and an empty record per test.
class SpriteNumberTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        resetScreenMetricsForTests();
        parent = CCNode::create();
        // Retained because create autoreleases, and TearDown's remove still needs the parent.
        parent->retain();
    }

    void TearDown() override
    {
        // Removed before the parent is released, so the sprites are taken off a live node.
        SpriteNumber::remove(&record, parent);
        parent->release();
        resetScreenMetricsForTests();
        EngineFixture::TearDown();
    }

    CCSprite* digit(int j) const { return static_cast<CCSprite*>(record.digits->objectAtIndex(j)); }

    int visibleCount() const
    {
        int n = 0;
        for (int j = 0; j < SpriteNumber::kMaxDigits; ++j)
            n += digit(j)->isVisible() ? 1 : 0;
        return n;
    }

    // Checks the first digits.size() sprites (units first) show those digits at those x.
    void expectDigits(const std::vector<int>& digits, const std::vector<float>& xs, float y, float cellW, float cellH)
    {
        ASSERT_EQ(visibleCount(), (int)digits.size());
        for (size_t j = 0; j < digits.size(); ++j) {
            SCOPED_TRACE(j);
            CCSprite* s = digit((int)j);
            EXPECT_TRUE(s->isVisible());
            // Digit d is cut from x = d × cell width on the strip's top row.
            EXPECT_FLOAT_EQ(s->getTextureRect().origin.x, digits[j] * cellW);
            EXPECT_FLOAT_EQ(s->getTextureRect().origin.y, 0.0f);
            EXPECT_FLOAT_EQ(s->getTextureRect().size.width, cellW);
            EXPECT_FLOAT_EQ(s->getTextureRect().size.height, cellH);
            EXPECT_FLOAT_EQ(s->getPositionX(), xs[j]);
            EXPECT_FLOAT_EQ(s->getPositionY(), y);
        }
    }

    CCNode* parent = nullptr;
    SpriteNumber record{};
};

} // namespace

TEST_F(SpriteNumberTest, SmallStyleLayoutCentresTheNumber)
{
    const struct {
        int value;
        std::vector<int> digits; // units first
        std::vector<float> xs;
    } cases[] = {
        {0, {0}, {100}},
        {10, {0, 1}, {104.5f, 95.5f}},
        {1234567, {7, 6, 5, 4, 3, 2, 1}, {127, 118, 109, 100, 91, 82, 73}},
        // Eight digits: laid out as eight, the leading one not drawn.
        {12345678, {8, 7, 6, 5, 4, 3, 2}, {131.5f, 122.5f, 113.5f, 104.5f, 95.5f, 86.5f, 77.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        SpriteNumber::show(&record, c.value, parent, 100, 50);
        // With digits 9 apart and centred on x, 10 puts its units at 100 + 9/2 = 104.5 and its
        // tens at 95.5. Seven digits put the units 3 cells right, at 127, and eight put them at
        // 100 + 3.5 × 9 = 131.5.
        expectDigits(c.digits, c.xs, 50, 17, 24);
    }
    EXPECT_EQ(parent->getChildrenCount(), 7u);
    for (int j = 0; j < SpriteNumber::kMaxDigits; ++j)
        EXPECT_EQ(digit(j)->getZOrder(), 6000);
}

TEST_F(SpriteNumberTest, LargeStyleUsesItsOwnCellSpacingAndDepth)
{
    SpriteNumber::showDigits(&record, 305, parent, 200, 80);
    // Cells sit 12 apart, so three digits put the units at 200 + 12 = 212.
    expectDigits({5, 0, 3}, {212, 200, 188}, 80, 21, 28);
    SpriteNumber::setDigits(&record, 98);
    expectDigits({8, 9}, {206, 194}, 80, 21, 28);
    EXPECT_EQ(digit(0)->getZOrder(), 5000);
}

TEST_F(SpriteNumberTest, SetReusesTheSpritesAndHidesTheRest)
{
    SpriteNumber::show(&record, 123, parent, 100, 50);
    // Copied before setNumber so the sprites can be compared by pointer afterwards.
    std::vector<CCObject*> before(record.digits->begin(), record.digits->end());
    SpriteNumber::setNumber(&record, 5);
    expectDigits({5}, {100}, 50, 17, 24);
    EXPECT_EQ(std::vector<CCObject*>(record.digits->begin(), record.digits->end()), before);
    EXPECT_EQ(parent->getChildrenCount(), 7u);
}

TEST_F(SpriteNumberTest, SecondShowMovesTheSpritesButKeepsTheirParent)
{
    SpriteNumber::show(&record, 42, parent, 100, 50);
    CCNode* other = CCNode::create();
    // The second show moves the existing sprites to the new point and adds nothing to other.
    SpriteNumber::show(&record, 42, other, 300, 60);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(parent->getChildrenCount(), 7u);
    expectDigits({2, 4}, {304.5f, 295.5f}, 60, 17, 24);
}

TEST_F(SpriteNumberTest, RemoveEmptiesTheRecordAndAFreshShowStartsOver)
{
    SpriteNumber::remove(&record, parent); // empty: nothing happens
    EXPECT_EQ(record.digits, nullptr);

    SpriteNumber::show(&record, 7, parent, 10, 20);
    CCObject* first = record.digits->objectAtIndex(0);
    // Kept alive so its address cannot be handed to a new sprite, which would make the inequality
    // below meaningless.
    first->retain();
    SpriteNumber::remove(&record, parent);
    EXPECT_EQ(record.digits, nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // remove leaves the stored position in place.
    EXPECT_EQ(record.x, 10);

    SpriteNumber::show(&record, 7, parent, 10, 20);
    EXPECT_EQ(parent->getChildrenCount(), 7u);
    EXPECT_NE(record.digits->objectAtIndex(0), first);
    first->release();
}

TEST_F(SpriteNumberTest, TabletDoublesDistancesNotCells)
{
    useFrame(1024, 768, 1024, 768);
    resetScreenMetricsForTests();
    ASSERT_EQ(getScreenType(), 2);
    SpriteNumber::show(&record, 10, parent, 100, 50);
    // On a tablet the spacing doubles to 18, so 10 puts its units at 109 and its tens at 91, while
    // the cells stay 17 by 24.
    expectDigits({0, 1}, {109, 91}, 50, 17, 24);
}

TEST_F(SpriteNumberTest, NegativeValueShowsZeroAndUnshownSetIsHarmless)
{
    // Setting a record that was never shown creates no sprites.
    SpriteNumber::setNumber(&record, 12);
    EXPECT_EQ(record.digits, nullptr);
    SpriteNumber::show(&record, -45, parent, 100, 50);
    // A negative value draws a single 0 centred on x.
    expectDigits({0}, {100}, 50, 17, 24);
}

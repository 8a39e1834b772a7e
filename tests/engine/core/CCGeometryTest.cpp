#include <gtest/gtest.h>

#include "CCGeometry.h"
#include "CCPlatformMacros.h"

using namespace cocos2d;

namespace {
void expectPoint(const CCPoint& expected, const CCPoint& actual, const char* what)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-4f) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-4f) << what;
}
} // namespace

TEST(CCGeometryTest, ConcatAppliesTheFirstTransformFirst)
{
    const CCAffineTransform scale = CCAffineTransformScale(CCAffineTransformIdentity, 2, 3);
    const CCAffineTransform move = CCAffineTransformTranslate(CCAffineTransformIdentity, 10, 20);
    expectPoint(CCPoint(12, 23), CCPointApplyAffineTransform(CCPoint(1, 1), CCAffineTransformConcat(scale, move)),
                "scale then move");
    expectPoint(CCPoint(22, 63), CCPointApplyAffineTransform(CCPoint(1, 1), CCAffineTransformConcat(move, scale)),
                "move then scale");
}

TEST(CCGeometryTest, InvertUndoesATransform)
{
    CCAffineTransform t = CCAffineTransformTranslate(CCAffineTransformIdentity, 5, -7);
    t = CCAffineTransformRotate(t, CC_DEGREES_TO_RADIANS(30.0f));
    t = CCAffineTransformScale(t, 2, 0.5f);
    const CCPoint p(3, 4);
    expectPoint(p, CCPointApplyAffineTransform(CCPointApplyAffineTransform(p, t), CCAffineTransformInvert(t)),
                "round trip");
}

TEST(CCGeometryTest, RectThroughAQuarterTurnSwapsItsSides)
{
    const CCAffineTransform quarter = CCAffineTransformRotate(CCAffineTransformIdentity, CC_DEGREES_TO_RADIANS(90.0f));
    const CCRect r = CCRectApplyAffineTransform(CCRect(0, 0, 40, 20), quarter);
    EXPECT_NEAR(20.0f, r.size.width, 1e-4f);
    EXPECT_NEAR(40.0f, r.size.height, 1e-4f);
    expectPoint(CCPoint(-20, 0), r.origin, "origin");
}

/*
 * Checks the order in which affine transforms compose, that inverting a transform undoes it, and
 * the bounding rectangle of a rotated rect, comparing points through expectPointNear within 1e-4.
 */
#include <gtest/gtest.h>

#include "CCGeometry.h"
#include "CCPlatformMacros.h"
#include "EngineFixture.h"

using namespace cocos2d;

TEST(CCGeometryTest, ConcatAppliesTheFirstTransformFirst)
{
    const CCAffineTransform scale = CCAffineTransformScale(CCAffineTransformIdentity, 2, 3);
    const CCAffineTransform move = CCAffineTransformTranslate(CCAffineTransformIdentity, 10, 20);
    // Concat(scale, move) scales first: (1, 1) becomes (2, 3) and then (12, 23); the other order
    // gives (11, 21) and then (22, 63).
    expectPointNear(CCPoint(12, 23), CCPointApplyAffineTransform(CCPoint(1, 1), CCAffineTransformConcat(scale, move)),
                    "scale then move", 1e-4f);
    expectPointNear(CCPoint(22, 63), CCPointApplyAffineTransform(CCPoint(1, 1), CCAffineTransformConcat(move, scale)),
                    "move then scale", 1e-4f);
}

TEST(CCGeometryTest, InvertUndoesATransform)
{
    CCAffineTransform t = CCAffineTransformTranslate(CCAffineTransformIdentity, 5, -7);
    t = CCAffineTransformRotate(t, CC_DEGREES_TO_RADIANS(30.0f));
    t = CCAffineTransformScale(t, 2, 0.5f);
    const CCPoint p(3, 4);
    expectPointNear(p, CCPointApplyAffineTransform(CCPointApplyAffineTransform(p, t), CCAffineTransformInvert(t)),
                    "round trip", 1e-4f);
}

TEST(CCGeometryTest, RectThroughAQuarterTurnSwapsItsSides)
{
    const CCAffineTransform quarter = CCAffineTransformRotate(CCAffineTransformIdentity, CC_DEGREES_TO_RADIANS(90.0f));
    // A quarter turn sends the corners of the 40 x 20 rect to x from -20 to 0 and y from 0 to 40,
    // so the bounds are 20 x 40 at (-20, 0).
    const CCRect r = CCRectApplyAffineTransform(CCRect(0, 0, 40, 20), quarter);
    EXPECT_NEAR(20.0f, r.size.width, 1e-4f);
    EXPECT_NEAR(40.0f, r.size.height, 1e-4f);
    expectPointNear(CCPoint(-20, 0), r.origin, "origin", 1e-4f);
}

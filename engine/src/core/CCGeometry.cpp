/*
 * Defines the zero constants and the 2D affine transform helpers. A transform maps a point as x' =
 * a·x + c·y + tx and y' = b·x + d·y + ty. Translate, rotate and scale each build a new step that
 * is applied before the given transform, concat chains two transforms, and invert undoes one.
 */
#include "CCGeometry.h"

#include <algorithm>

namespace cocos2d {

const CCPoint CCPointZero = CCPoint(0.0f, 0.0f);
const CCSize CCSizeZero = CCSize(0.0f, 0.0f);
const CCRect CCRectZero = CCRect(0.0f, 0.0f, 0.0f, 0.0f);
const CCAffineTransform CCAffineTransformIdentity = CCAffineTransformMake(1, 0, 0, 1, 0, 0);

CCAffineTransform CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty)
{
    CCAffineTransform t;
    t.a = a;
    t.b = b;
    t.c = c;
    t.d = d;
    t.tx = tx;
    t.ty = ty;
    return t;
}

CCPoint CCPointApplyAffineTransform(const CCPoint& p, const CCAffineTransform& t)
{
    return CCPoint(t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty);
}

CCRect CCRectApplyAffineTransform(const CCRect& r, const CCAffineTransform& t)
{
    // All four corners are mapped because, after a rotation or a flip, any corner can end up as
    // the extreme one.
    const CCPoint corners[4] = {
        CCPointApplyAffineTransform(CCPoint(r.getMinX(), r.getMinY()), t),
        CCPointApplyAffineTransform(CCPoint(r.getMaxX(), r.getMinY()), t),
        CCPointApplyAffineTransform(CCPoint(r.getMinX(), r.getMaxY()), t),
        CCPointApplyAffineTransform(CCPoint(r.getMaxX(), r.getMaxY()), t),
    };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const CCPoint& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The result is the axis-aligned box around the mapped corners; for example, (0, 0, 2, 1)
    // scaled by -1 in x becomes (-2, 0, 2, 1).
    return CCRect(minX, minY, maxX - minX, maxY - minY);
}

CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float tx, float ty)
{
    // The offset passes through t's linear part, so on a transform that scales by 2, translating
    // by 3 moves tx by 6.
    return CCAffineTransformMake(t.a, t.b, t.c, t.d, t.tx + t.a * tx + t.c * ty, t.ty + t.b * tx + t.d * ty);
}

CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float radians)
{
    const float s = std::sin(radians);
    const float c = std::cos(radians);
    // The rotation is applied to the point first, so the translation part stays as it is.
    return CCAffineTransformMake(t.a * c + t.c * s, t.b * c + t.d * s, t.c * c - t.a * s, t.d * c - t.b * s, t.tx,
                                 t.ty);
}

CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy)
{
    return CCAffineTransformMake(t.a * sx, t.b * sx, t.c * sy, t.d * sy, t.tx, t.ty);
}

CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2)
{
    // A point goes through t1 first and then t2.
    return CCAffineTransformMake(t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d, t1.c * t2.a + t1.d * t2.c,
                                 t1.c * t2.b + t1.d * t2.d, t1.tx * t2.a + t1.ty * t2.c + t2.tx,
                                 t1.tx * t2.b + t1.ty * t2.d + t2.ty);
}

CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t)
{
    const float det = t.a * t.d - t.b * t.c;
    if (det == 0.0f)
        return t; // singular (a zero scale): nothing sensible to invert to
    // For example, a transform that scales by 2 with tx 4 inverts to a = 0.5 and tx = -2.
    const float inv = 1.0f / det;
    return CCAffineTransformMake(inv * t.d, -inv * t.b, -inv * t.c, inv * t.a, inv * (t.c * t.ty - t.d * t.tx),
                                 inv * (t.b * t.tx - t.a * t.ty));
}

} // namespace cocos2d

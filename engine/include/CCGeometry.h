/*
 * Plain value types for 2D geometry: points, sizes, rectangles and affine transforms. Points and
 * sizes carry inline arithmetic and exact comparison. A rectangle is an origin point plus a size,
 * and every edge and centre query is derived from those two. The macros and the ccp helpers build
 * or combine the same types, and the free functions declared at the end build, combine, invert and
 * apply the transforms.
 */
#pragma once
#include <cmath>

namespace cocos2d {

class CCPoint {
public:
    float x = 0.0f;
    float y = 0.0f;
    CCPoint() = default;
    CCPoint(float px, float py) : x(px), y(py) {}
    void setPoint(float px, float py)
    {
        x = px;
        y = py;
    }
    // Exact float comparison: values that differ only by rounding count as different, so
    // fuzzyEquals is the one to use for computed positions.
    bool equals(const CCPoint& o) const { return x == o.x && y == o.y; }
    // Each axis is checked on its own, inclusive of var. For example, (1,1) against (1.05,0.98)
    // with var 0.1 is true.
    bool fuzzyEquals(const CCPoint& o, float var) const
    {
        return std::fabs(x - o.x) <= var && std::fabs(y - o.y) <= var;
    }
    float getLength() const { return std::sqrt(x * x + y * y); }
    // The length of the difference vector. For example, (0,0) to (3,4) gives 5.
    float getDistance(const CCPoint& o) const { return (*this - o).getLength(); }
    CCPoint operator+(const CCPoint& o) const { return CCPoint(x + o.x, y + o.y); }
    CCPoint operator-(const CCPoint& o) const { return CCPoint(x - o.x, y - o.y); }
    CCPoint operator-() const { return CCPoint(-x, -y); }
    CCPoint operator*(float a) const { return CCPoint(x * a, y * a); }
    // There is no check on a: dividing by 0 gives infinities or NaN under IEEE floats.
    CCPoint operator/(float a) const { return CCPoint(x / a, y / a); }
    bool operator==(const CCPoint& o) const { return equals(o); }
    bool operator!=(const CCPoint& o) const { return !equals(o); }
};

class CCSize {
public:
    float width = 0.0f;
    float height = 0.0f;
    CCSize() = default;
    CCSize(float w, float h) : width(w), height(h) {}
    void setSize(float w, float h)
    {
        width = w;
        height = h;
    }
    bool equals(const CCSize& o) const { return width == o.width && height == o.height; }
    bool operator==(const CCSize& o) const { return equals(o); }
    bool operator!=(const CCSize& o) const { return !equals(o); }
};

// The size is not normalised. A negative width puts getMaxX left of getMinX, and containsPoint
// then matches no x.
class CCRect {
public:
    CCPoint origin;
    CCSize size;
    CCRect() = default;
    CCRect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    void setRect(float x, float y, float w, float h)
    {
        origin.setPoint(x, y);
        size.setSize(w, h);
    }
    float getMinX() const { return origin.x; }
    // Worked values for CCRect(10,20,100,50): MidX 60, MaxX 110, MidY 45, MaxY 70.
    float getMidX() const { return origin.x + size.width / 2.0f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2.0f; }
    float getMaxY() const { return origin.y + size.height; }
    bool equals(const CCRect& o) const { return origin.equals(o.origin) && size.equals(o.size); }
    // Edges count as inside, as the 2.x engine does.
    bool containsPoint(const CCPoint& p) const
    {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Each test is strict, so rectangles that only share an edge still intersect. (0,0,10,10) and
    // (10,0,5,5) give 10 < 10, which is false, so the result is true.
    bool intersectsRect(const CCRect& r) const
    {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
};

// Each argument is cast to float, so integer or double expressions such as ccp(1, 2) build a point
// without narrowing warnings.
#define CCPointMake(x, y) cocos2d::CCPoint((float)(x), (float)(y))
#define CCSizeMake(w, h) cocos2d::CCSize((float)(w), (float)(h))
#define CCRectMake(x, y, w, h) cocos2d::CCRect((float)(x), (float)(y), (float)(w), (float)(h))
#define ccp(x, y) cocos2d::CCPoint((float)(x), (float)(y))

extern const CCPoint CCPointZero;
extern const CCSize CCSizeZero;
extern const CCRect CCRectZero;

inline CCPoint ccpAdd(const CCPoint& a, const CCPoint& b) { return a + b; }
inline CCPoint ccpSub(const CCPoint& a, const CCPoint& b) { return a - b; }
inline CCPoint ccpMult(const CCPoint& a, float s) { return a * s; }
inline float ccpLength(const CCPoint& a) { return a.getLength(); }
inline float ccpDistance(const CCPoint& a, const CCPoint& b) { return a.getDistance(b); }

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct CCAffineTransform {
    // These defaults make a default-built transform the identity: x' = x, y' = y.
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;
};

CCAffineTransform CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty);
extern const CCAffineTransform CCAffineTransformIdentity;
CCPoint CCPointApplyAffineTransform(const CCPoint& p, const CCAffineTransform& t);
CCRect CCRectApplyAffineTransform(const CCRect& r, const CCAffineTransform& t);
CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float tx, float ty);
CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float radians);
CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy);
// t1 applied first, then t2.
CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2);
CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t);

} // namespace cocos2d

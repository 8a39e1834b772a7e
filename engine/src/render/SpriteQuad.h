#pragma once
#include "CCGeometry.h"

namespace cocos2d {

class CCTexture2D;

// Where a sprite's rectangle lands in its node and which texture coordinates its corners take;
// shared by sprites and the progress timers that show part of one.
struct SpriteQuad {
    CCPoint corners[4]; // bottom-left, bottom-right, top-left, top-right, node space
    float uv[8];        // the same corners' (u, v), v down

    static SpriteQuad compute(CCTexture2D* texture, const CCRect& rect, bool rotated, bool flipX, bool flipY,
                              const CCPoint& offset);
    // The point and texture coordinate at (fx, fy) of the quad, 0..1 from bottom-left.
    void interpolate(float fx, float fy, CCPoint& point, float& u, float& v) const;
};

} // namespace cocos2d

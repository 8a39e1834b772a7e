#include "SpriteQuad.h"

#include <algorithm>
#include <utility>

#include "CCTexture2D.h"

namespace cocos2d {

SpriteQuad SpriteQuad::compute(CCTexture2D* texture, const CCRect& rect, bool rotated, bool flipX, bool flipY,
                               const CCPoint& offset)
{
    SpriteQuad quad;
    const float x0 = offset.x, y0 = offset.y;
    const float x1 = x0 + rect.size.width, y1 = y0 + rect.size.height;
    quad.corners[0] = CCPoint(x0, y0);
    quad.corners[1] = CCPoint(x1, y0);
    quad.corners[2] = CCPoint(x0, y1);
    quad.corners[3] = CCPoint(x1, y1);

    const float texW = texture && texture->getPixelsWide() ? static_cast<float>(texture->getPixelsWide()) : 1.0f;
    const float texH = texture && texture->getPixelsHigh() ? static_cast<float>(texture->getPixelsHigh()) : 1.0f;
    // A rotated frame is stored turned a quarter clockwise in its sheet: its region is h wide, w high.
    const float regionW = rotated ? rect.size.height : rect.size.width;
    const float regionH = rotated ? rect.size.width : rect.size.height;
    float left = rect.origin.x / texW, right = (rect.origin.x + regionW) / texW;
    float top = rect.origin.y / texH, bottom = (rect.origin.y + regionH) / texH;
    if (texture == CCTexture2D::blankTexture()) {
        // Plain white everywhere: any rectangle maps onto the whole of it.
        left = top = 0.0f;
        right = bottom = 1.0f;
    }

    auto set = [&quad](int corner, float u, float v) {
        quad.uv[corner * 2] = u;
        quad.uv[corner * 2 + 1] = v;
    };
    if (!rotated) {
        if (flipX)
            std::swap(left, right);
        if (flipY)
            std::swap(top, bottom);
        set(0, left, bottom);
        set(1, right, bottom);
        set(2, left, top);
        set(3, right, top);
    } else {
        // The image's x runs down the sheet and its y runs right to left.
        if (flipX)
            std::swap(top, bottom);
        if (flipY)
            std::swap(left, right);
        set(0, left, top);
        set(1, left, bottom);
        set(2, right, top);
        set(3, right, bottom);
    }
    return quad;
}

void SpriteQuad::interpolate(float fx, float fy, CCPoint& point, float& u, float& v) const
{
    // The quad is a parallelogram in both spaces, so bilinear weights are exact.
    const float w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    point = CCPoint(0, 0);
    u = v = 0.0f;
    for (int i = 0; i < 4; ++i) {
        point.x += corners[i].x * w[i];
        point.y += corners[i].y * w[i];
        u += uv[i * 2] * w[i];
        v += uv[i * 2 + 1] * w[i];
    }
}

} // namespace cocos2d

/*
 * Draws part of a sprite as a progress indicator, either a radial pie swept from 12 o'clock or a
 * bar grown around a midpoint. draw computes the visible region as a polygon in 0..1 fractions of
 * the sprite's quad. It converts each point through SpriteQuad to a position and texture
 * coordinate, applies the backend's current matrix and sends the triangles. Colour and opacity
 * setters are forwarded to the sprite because draw tints with the sprite's displayed values, not
 * the timer's.
 */
#include "CCProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CCRenderBackend.h"
#include "CCSprite.h"
#include "SpriteQuad.h"

namespace cocos2d {

namespace {

const float kTwoPi = 6.28318530718f;

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// Direction of the pie's edge at `angle` radians from 12 o'clock, clockwise unless reversed.
CCPoint edgeDirection(float angle, bool reverse)
{
    // Angle 0 gives (0,1), straight up. pi/2 gives (1,0), or (-1,0) when reversed.
    const float s = std::sin(angle);
    return CCPoint(reverse ? -s : s, std::cos(angle));
}

// Where the ray from `from` along `dir` leaves the unit square.
CCPoint exitPoint(const CCPoint& from, const CCPoint& dir)
{
    // t ends as the smallest step that reaches any side the ray heads towards. From (0.5,0.5)
    // along (0,1), t is 0.5, giving (0.5,1). A zero direction keeps the sentinel and falls back to
    // t = 0, so the result is the starting point itself.
    float t = 1e9f;
    if (dir.x > 1e-6f)
        t = std::min(t, (1.0f - from.x) / dir.x);
    else if (dir.x < -1e-6f)
        t = std::min(t, -from.x / dir.x);
    if (dir.y > 1e-6f)
        t = std::min(t, (1.0f - from.y) / dir.y);
    else if (dir.y < -1e-6f)
        t = std::min(t, -from.y / dir.y);
    if (t > 1e8f)
        t = 0.0f;
    return CCPoint(clamp01(from.x + dir.x * t), clamp01(from.y + dir.y * t));
}

// Angle of `p` seen from `centre`, measured from 12 o'clock in the sweep's direction, in [0, 2pi).
float sweepAngle(const CCPoint& centre, const CCPoint& p, bool reverse)
{
    const float dx = reverse ? centre.x - p.x : p.x - centre.x;
    // atan2(dx, dy) measures from +y towards +x. Seen from centre (0.5,0.5), the corners (1,1),
    // (1,0), (0,0) and (0,1) lie at pi/4, 3pi/4, 5pi/4 and 7pi/4.
    float a = std::atan2(dx, p.y - centre.y);
    if (a < 0)
        a += kTwoPi;
    return a;
}

} // namespace

CCProgressTimer::~CCProgressTimer()
{
    if (m_pSprite)
        m_pSprite->release();
}

CCProgressTimer* CCProgressTimer::create(CCSprite* sprite)
{
    CCProgressTimer* timer = new CCProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

bool CCProgressTimer::initWithSprite(CCSprite* sprite)
{
    if (!CCNodeRGBA::init())
        return false;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_fPercentage = 0.0f;
    m_eType = kCCProgressTimerTypeRadial;
    m_bReverseDirection = false;
    m_tMidpoint = CCPoint(0.5f, 0.5f);
    m_tBarChangeRate = CCPoint(1.0f, 1.0f);
    setSprite(sprite);
    return true;
}

void CCProgressTimer::setSprite(CCSprite* sprite)
{
    // The same sprite returns early. Otherwise the new sprite is retained before the old one is
    // released, and the timer takes its content size, or zero without a sprite.
    if (sprite == m_pSprite)
        return;
    if (sprite)
        sprite->retain();
    if (m_pSprite)
        m_pSprite->release();
    m_pSprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : CCSizeZero);
}

void CCProgressTimer::setPercentage(float percentage)
{
    // NaN becomes 0, then the value is held within 0..100.
    if (std::isnan(percentage))
        percentage = 0.0f;
    m_fPercentage = std::min(100.0f, std::max(0.0f, percentage));
}

void CCProgressTimer::setMidpoint(const CCPoint& midpoint)
{
    m_tMidpoint = CCPoint(clamp01(midpoint.x), clamp01(midpoint.y));
}

void CCProgressTimer::setColor(const ccColor3B& color)
{
    CCNodeRGBA::setColor(color);
    if (m_pSprite)
        m_pSprite->setColor(color);
}

void CCProgressTimer::setOpacity(GLubyte opacity)
{
    CCNodeRGBA::setOpacity(opacity);
    if (m_pSprite)
        m_pSprite->setOpacity(opacity);
}

void CCProgressTimer::draw()
{
    // Zero percent, no sprite or no texture draws nothing.
    if (!m_pSprite || !m_pSprite->getTexture() || m_fPercentage <= 0.0f)
        return;
    CCRenderBackend* backend = ccCurrentRenderBackend();
    if (!backend)
        return;
    const CCRect& rect = m_pSprite->getTextureRect();
    if (rect.size.width <= 0 || rect.size.height <= 0)
        return;
    const SpriteQuad quad =
        SpriteQuad::compute(m_pSprite->getTexture(), rect, m_pSprite->isTextureRectRotated(), m_pSprite->isFlipX(),
                            m_pSprite->isFlipY(), m_pSprite->getOffsetPosition());

    // The visible part as a polygon in 0..1 of the sprite's quad.
    std::vector<CCPoint> fan; // radial: centre first, then the rim in sweep order
    std::vector<CCPoint> bar; // bar: four corners
    const float alpha = m_fPercentage / 100.0f;
    if (m_eType == kCCProgressTimerTypeRadial) {
        const float sweep = alpha * kTwoPi;
        const CCPoint& centre = m_tMidpoint;
        fan.push_back(centre);
        fan.push_back(exitPoint(centre, edgeDirection(0.0f, m_bReverseDirection)));
        struct Corner {
            float angle;
            CCPoint p;
        };
        std::vector<Corner> corners;
        for (const CCPoint& c : {CCPoint(1, 1), CCPoint(1, 0), CCPoint(0, 0), CCPoint(0, 1)}) {
            // A corner at the centre has no defined angle and would only add a zero-area triangle.
            if (c.equals(centre))
                continue;
            const float a = sweepAngle(centre, c, m_bReverseDirection);
            // Only corners strictly inside the sweep join the rim, and they are sorted by angle.
            // At 50% from the middle the sweep is pi, so (1,1) and (1,0) qualify. The fan is then
            // centre, (0.5,1), (1,1), (1,0), (0.5,0), which makes three triangles.
            if (a > 0.0f && a < sweep)
                corners.push_back({a, c});
        }
        std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.angle < b.angle; });
        for (const Corner& c : corners)
            fan.push_back(c.p);
        fan.push_back(exitPoint(centre, edgeDirection(sweep, m_bReverseDirection)));
    } else {
        // Each axis shows (1 - rate) + alpha * rate of the sprite, grown around the midpoint and
        // slid back inside the sprite, so a midpoint on an edge grows from that edge.
        float lo[2], hi[2];
        const float mid[2] = {m_tMidpoint.x, m_tMidpoint.y};
        const float rate[2] = {m_tBarChangeRate.x, m_tBarChangeRate.y};
        for (int axis = 0; axis < 2; ++axis) {
            // With rate (1,0) and alpha 0.4, x spans 0.4 and y spans the whole 1. A midpoint x of
            // 0 gives -0.2..0.2, which slides to 0..0.4, while a midpoint x of 0.5 gives 0.3..0.7.
            const float extent = (1.0f - rate[axis]) + alpha * rate[axis];
            lo[axis] = mid[axis] - extent / 2.0f;
            hi[axis] = mid[axis] + extent / 2.0f;
            if (lo[axis] < 0.0f) {
                hi[axis] -= lo[axis];
                lo[axis] = 0.0f;
            }
            if (hi[axis] > 1.0f) {
                lo[axis] -= hi[axis] - 1.0f;
                hi[axis] = 1.0f;
            }
            lo[axis] = clamp01(lo[axis]);
        }
        bar = {CCPoint(lo[0], lo[1]), CCPoint(hi[0], lo[1]), CCPoint(lo[0], hi[1]), CCPoint(hi[0], hi[1])};
    }

    const ccColor3B& tint = m_pSprite->getDisplayedColor();
    const GLubyte opacity = m_pSprite->getDisplayedOpacity();
    const ccBlendFunc& blendFunc = m_pSprite->getBlendFunc();
    // Only src and dst both GL_ONE map to additive; every other blend function is drawn as alpha.
    const ccRenderBlend blend =
        (blendFunc.src == GL_ONE && blendFunc.dst == GL_ONE) ? ccRenderBlend::Additive : ccRenderBlend::Alpha;
    auto vertexAt = [&](const CCPoint& f) {
        ccRenderVertex v;
        CCPoint local;
        quad.interpolate(f.x, f.y, local, v.u, v.v);
        // The backend takes vertices already in design space.
        CCPoint world = CCPointApplyAffineTransform(local, backend->currentMatrix());
        v.x = world.x;
        v.y = world.y;
        v.r = tint.r;
        v.g = tint.g;
        v.b = tint.b;
        v.a = opacity;
        return v;
    };

    std::vector<ccRenderVertex> triangles;
    if (!fan.empty()) {
        // Fan triangulation around fan[0]: n rim points give n-1 triangles.
        for (size_t i = 1; i + 1 < fan.size(); ++i) {
            triangles.push_back(vertexAt(fan[0]));
            triangles.push_back(vertexAt(fan[i]));
            triangles.push_back(vertexAt(fan[i + 1]));
        }
    } else {
        // Corners are lo-lo, hi-lo, lo-hi, hi-hi, so these indices form two triangles that cover
        // the rectangle.
        for (int idx : {0, 1, 2, 1, 3, 2})
            triangles.push_back(vertexAt(bar[static_cast<size_t>(idx)]));
    }
    if (!triangles.empty())
        backend->drawTriangles(m_pSprite->getTexture(), triangles.data(), static_cast<int>(triangles.size()), blend);
}

} // namespace cocos2d

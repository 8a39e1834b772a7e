/*
 * Builds and draws a textured quad node from a texture, an image file or a named sprite frame.
 * Every create function goes through makeSprite and an init chain that ends in the three-argument
 * initWithTexture, which resets anchor, blend, flips and frame offset before calling setTexture
 * and setTextureRect. setDisplayFrame later adds a frame's trim offset and untrimmed size. A
 * missing texture, file or frame never leaves the texture null, because the shared blank texture
 * stands in. draw and prepareToDraw both rebuild the quad from the stored rectangle, rotation,
 * flips and offset, so flips set at any time take effect on the next draw.
 */
#include "CCSprite.h"

#include "CCArray.h"
#include "CCRenderBackend.h"
#include "CCSpriteFrame.h"
#include "CCSpriteFrameCache.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "SpriteQuad.h"

namespace cocos2d {

namespace {
// The whole texture in pixels, used when no sub-rectangle is given.
CCRect fullRect(CCTexture2D* texture)
{
    return CCRect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
}

// A trimmed frame sits off-centre inside its untrimmed size; flips mirror that offset.
CCPoint offsetInContent(CCPoint relative, bool flipX, bool flipY, const CCSize& content, const CCSize& rect)
{
    // Worked example: content 100x80, rect 60x40 and offset (5,-3) with flipX give (-5,-3) plus
    // the centring (20,20), so (15,17).
    if (flipX)
        relative.x = -relative.x;
    if (flipY)
        relative.y = -relative.y;
    return CCPoint(relative.x + (content.width - rect.width) / 2.0f,
                   relative.y + (content.height - rect.height) / 2.0f);
}

// Calls prepare(sprite, shown) for every sprite in the tree under node, shown meaning that it and
// every node above it, up to node, are visible.
template <typename Prepare>
void visitSprites(CCNode* node, bool shown, const Prepare& prepare)
{
    if (!node)
        return;
    // A hidden node hides its whole subtree, yet its sprites are still visited with shown false so
    // that callers can prepare them too.
    shown = shown && node->isVisible();
    if (CCSprite* sprite = dynamic_cast<CCSprite*>(node))
        prepare(sprite, shown);
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children)
            visitSprites(static_cast<CCNode*>(child), shown, prepare);
}

// Owns the new sprite until init succeeds: success hands it to the autorelease pool, and failure
// deletes it and yields null.
template <typename Init>
CCSprite* makeSprite(Init init)
{
    CCSprite* sprite = new CCSprite();
    if (init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}
} // namespace

CCSprite::CCSprite() = default;

// Drops the reference that setTexture took.
CCSprite::~CCSprite()
{
    if (m_pobTexture)
        m_pobTexture->release();
}

CCSprite* CCSprite::create()
{
    return makeSprite([](CCSprite* s) { return s->init(); });
}

// A missing file still yields a sprite, on the blank texture, since initWithFile does not fail on
// it.
CCSprite* CCSprite::create(const char* fileName)
{
    return makeSprite([fileName](CCSprite* s) { return s->initWithFile(fileName); });
}

CCSprite* CCSprite::create(const char* fileName, const CCRect& rect)
{
    // Capturing rect by reference is enough because the lambda runs inside makeSprite before this
    // call returns.
    return makeSprite([fileName, &rect](CCSprite* s) { return s->initWithFile(fileName, rect); });
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* texture)
{
    return makeSprite([texture](CCSprite* s) { return s->initWithTexture(texture); });
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* texture, const CCRect& rect)
{
    return makeSprite([texture, &rect](CCSprite* s) { return s->initWithTexture(texture, rect); });
}

CCSprite* CCSprite::createWithSpriteFrame(CCSpriteFrame* frame)
{
    return makeSprite([frame](CCSprite* s) { return s->initWithSpriteFrame(frame); });
}

CCSprite* CCSprite::createWithSpriteFrameName(const char* frameName)
{
    return makeSprite([frameName](CCSprite* s) { return s->initWithSpriteFrameName(frameName); });
}

// The null texture becomes the blank one, and the zero rectangle makes draw skip the sprite.
bool CCSprite::init() { return initWithTexture(nullptr, CCRectZero); }

bool CCSprite::initWithTexture(CCTexture2D* texture)
{
    CCTexture2D* shown = texture ? texture : CCTexture2D::blankTexture();
    return initWithTexture(shown, fullRect(shown));
}

bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRect& rect)
{
    return initWithTexture(texture, rect, false);
}

bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated)
{
    // The base node is initialised first so the node state exists before the sprite fields are
    // set.
    if (!CCNodeRGBA::init())
        return false;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_sBlendFunc = ccBlendFunc();
    m_bFlipX = m_bFlipY = false;
    // Cleared so a re-initialised sprite does not keep the previous frame's trim offset, which
    // setTextureRect below reads.
    m_obUnflippedOffsetPositionFromCenter = CCPointZero;
    setTexture(texture);
    // The untrimmed size equals the rectangle here, so the centring term of the offset is zero.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool CCSprite::initWithSpriteFrame(CCSpriteFrame* frame)
{
    // A null frame gives a blank sprite rather than a failure.
    if (!frame)
        return initWithTexture(nullptr);
    CCTexture2D* texture = frame->getTexture();
    // Rectangle and rotation come first; setDisplayFrame then brings in the trim offset and
    // original size, which this init does not take.
    if (!initWithTexture(texture, frame->getRect(), frame->isRotated()))
        return false;
    setDisplayFrame(frame);
    return true;
}

bool CCSprite::initWithSpriteFrameName(const char* frameName)
{
    // The cache logs an unknown name; the sprite then shows the blank texture.
    return initWithSpriteFrame(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName));
}

bool CCSprite::initWithFile(const char* fileName)
{
    // The cache logs a missing image; the sprite then shows the blank texture.
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(fileName);
    return initWithTexture(texture);
}

bool CCSprite::initWithFile(const char* fileName, const CCRect& rect)
{
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(fileName);
    return initWithTexture(texture, rect);
}

void CCSprite::setTexture(CCTexture2D* texture)
{
    CCTexture2D* shown = texture ? texture : CCTexture2D::blankTexture();
    // Setting the same texture again keeps the current blend function.
    if (shown == m_pobTexture)
        return;
    // The new texture is retained before the old one is released.
    shown->retain();
    if (m_pobTexture)
        m_pobTexture->release();
    m_pobTexture = shown;
    // A new texture brings back the normal blend; an effect that wants another sets it again.
    m_sBlendFunc = ccBlendFunc();
}

void CCSprite::setTextureRect(const CCRect& rect) { setTextureRect(rect, false, rect.size); }

void CCSprite::setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize)
{
    m_bRectRotated = rotated;
    // Content size is set first because the offset below is computed from it.
    setContentSize(untrimmedSize);
    m_obRect = rect;
    m_obOffsetPosition =
        offsetInContent(m_obUnflippedOffsetPositionFromCenter, m_bFlipX, m_bFlipY, m_obContentSize, rect.size);
}

void CCSprite::setDisplayFrame(CCSpriteFrame* frame)
{
    if (!frame)
        return;
    // Stored unflipped; the flips are applied each time the offset is recomputed.
    m_obUnflippedOffsetPositionFromCenter = frame->getOffset();
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

bool CCSprite::isFrameDisplayed(CCSpriteFrame* frame)
{
    if (!frame)
        return false;
    CCTexture2D* texture = frame->getTexture();
    // A frame with no texture would be shown with the blank one, so it is compared as such.
    if (!texture)
        texture = CCTexture2D::blankTexture();
    return frame->getRect().equals(m_obRect) && texture == m_pobTexture;
}

void CCSprite::prepareToDraw(CCTexture2D* texture, ccPrepareTime when)
{
    // A null argument prepares with the sprite's own texture; an empty rectangle leaves nothing to
    // prepare.
    CCTexture2D* shown = texture ? texture : m_pobTexture;
    if (!shown || m_obRect.size.width <= 0 || m_obRect.size.height <= 0)
        return;
    CCRenderBackend* backend = ccCurrentRenderBackend();
    if (!backend)
        return;
    // The quad draw() will send, from the same rectangle and flips, on the texture asked for.
    const CCPoint offset =
        offsetInContent(m_obUnflippedOffsetPositionFromCenter, m_bFlipX, m_bFlipY, m_obContentSize, m_obRect.size);
    // Unlike draw, this does not store the offset, so preparing leaves the sprite's state
    // unchanged.
    const SpriteQuad quad = SpriteQuad::compute(shown, m_obRect, m_bRectRotated, m_bFlipX, m_bFlipY, offset);
    backend->prepareQuad(shown, nodeToWorldTransform(), quad.corners, quad.uv, when);
}

void CCSprite::prepareTreeToDraw(CCNode* node)
{
    // Prepares every sprite under node, visible or not, using prepareToDraw's default arguments.
    visitSprites(node, true, [](CCSprite* sprite, bool) { sprite->prepareToDraw(); });
}

void CCSprite::prepareTreeToDraw(CCNode* node, bool shown, ccPrepareTime when)
{
    // Only sprites whose shown state equals shown are prepared; for example, shown false prepares
    // just the hidden ones, ahead of their being shown.
    visitSprites(node, true, [shown, when](CCSprite* sprite, bool isShown) {
        if (isShown == shown)
            sprite->prepareToDraw(nullptr, when);
    });
}

void CCSprite::draw()
{
    // Same early returns as prepareToDraw: no texture, an empty rectangle or no backend means
    // nothing is drawn.
    if (!m_pobTexture || m_obRect.size.width <= 0 || m_obRect.size.height <= 0)
        return;
    CCRenderBackend* backend = ccCurrentRenderBackend();
    if (!backend)
        return;
    // Flips may have changed since the rectangle was set; the offset follows them.
    m_obOffsetPosition =
        offsetInContent(m_obUnflippedOffsetPositionFromCenter, m_bFlipX, m_bFlipY, m_obContentSize, m_obRect.size);
    SpriteQuad quad =
        SpriteQuad::compute(m_pobTexture, m_obRect, m_bRectRotated, m_bFlipX, m_bFlipY, m_obOffsetPosition);
    // Tint and opacity travel with each quad rather than being baked into the texture.
    const ccColor4B color{m_tDisplayedColor.r, m_tDisplayedColor.g, m_tDisplayedColor.b, m_cDisplayedOpacity};
    // Only the (GL_ONE, GL_ONE) pair maps to additive; every other blend function is drawn as
    // ordinary alpha blending.
    const ccRenderBlend blend =
        (m_sBlendFunc.src == GL_ONE && m_sBlendFunc.dst == GL_ONE) ? ccRenderBlend::Additive : ccRenderBlend::Alpha;
    backend->drawQuad(m_pobTexture, quad.corners, quad.uv, color, blend);
}

} // namespace cocos2d

#pragma once
#include "CCNode.h"
#include "CCRenderBackend.h"

namespace cocos2d {

class CCTexture2D;
class CCSpriteFrame;

// A textured quad: a rectangle of a texture shown at its size in points (1 pixel = 1 point).
class CCSprite : public CCNodeRGBA {
public:
    CCSprite();
    ~CCSprite() override;
    static CCSprite* create();
    // A missing image logs and gives a sprite with the blank texture, never null.
    static CCSprite* create(const char* fileName);
    static CCSprite* create(const char* fileName, const CCRect& rect);
    static CCSprite* createWithTexture(CCTexture2D* texture);
    static CCSprite* createWithTexture(CCTexture2D* texture, const CCRect& rect);
    static CCSprite* createWithSpriteFrame(CCSpriteFrame* frame);
    // A missing frame logs and gives a sprite with the blank texture.
    static CCSprite* createWithSpriteFrameName(const char* frameName);

    bool init() override;
    virtual bool initWithTexture(CCTexture2D* texture);
    virtual bool initWithTexture(CCTexture2D* texture, const CCRect& rect);
    virtual bool initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated);
    virtual bool initWithSpriteFrame(CCSpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const char* frameName);
    virtual bool initWithFile(const char* fileName);
    virtual bool initWithFile(const char* fileName, const CCRect& rect);

    // Null shows the blank texture.
    virtual void setTexture(CCTexture2D* texture);
    CCTexture2D* getTexture() const { return m_pobTexture; }
    // Also sets the content size to the rectangle's size.
    virtual void setTextureRect(const CCRect& rect);
    virtual void setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize);
    const CCRect& getTextureRect() const { return m_obRect; }
    bool isTextureRectRotated() const { return m_bRectRotated; }
    virtual void setDisplayFrame(CCSpriteFrame* frame);
    virtual bool isFrameDisplayed(CCSpriteFrame* frame);
    const CCPoint& getOffsetPosition() const { return m_obOffsetPosition; }

    void setFlipX(bool flip) { m_bFlipX = flip; }
    bool isFlipX() const { return m_bFlipX; }
    void setFlipY(bool flip) { m_bFlipY = flip; }
    bool isFlipY() const { return m_bFlipY; }
    // GL_ONE/GL_ONE draws additively; anything else draws with ordinary alpha blending.
    void setBlendFunc(const ccBlendFunc& blend) { m_sBlendFunc = blend; }
    const ccBlendFunc& getBlendFunc() const { return m_sBlendFunc; }

    void draw() override;

    // Has the renderer do what the first draw of this sprite as it stands (or of texture in its
    // place, same rectangle) would do, so the frame that first shows it does not pay for it: now,
    // or over the next frames (see ccPrepareTime). Hidden sprites too: they are ready when they show.
    void prepareToDraw(CCTexture2D* texture = nullptr, ccPrepareTime when = ccPrepareTime::Now);
    // prepareToDraw for every sprite in the tree under node, shown or hidden.
    static void prepareTreeToDraw(CCNode* node);
    // prepareToDraw(nullptr, when) for the sprites in the tree under node that are shown (visible,
    // as is every node above them up to node) or, with shown false, for the hidden ones.
    static void prepareTreeToDraw(CCNode* node, bool shown, ccPrepareTime when);

protected:
    CCTexture2D* m_pobTexture = nullptr;
    CCRect m_obRect;
    bool m_bRectRotated = false;
    CCPoint m_obOffsetPosition;
    CCPoint m_obUnflippedOffsetPositionFromCenter;
    bool m_bFlipX = false;
    bool m_bFlipY = false;
    ccBlendFunc m_sBlendFunc;
};

} // namespace cocos2d

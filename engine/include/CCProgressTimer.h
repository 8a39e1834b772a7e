#pragma once
#include "CCNode.h"

namespace cocos2d {

class CCSprite;

enum CCProgressTimerType { kCCProgressTimerTypeRadial, kCCProgressTimerTypeBar };

// Shows part of a sprite: a pie slice (radial) or a growing rectangle (bar).
class CCProgressTimer : public CCNodeRGBA {
public:
    ~CCProgressTimer() override;
    static CCProgressTimer* create(CCSprite* sprite);
    bool initWithSprite(CCSprite* sprite);

    CCProgressTimerType getType() const { return m_eType; }
    void setType(CCProgressTimerType type) { m_eType = type; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return m_fPercentage; }
    CCSprite* getSprite() const { return m_pSprite; }
    void setSprite(CCSprite* sprite);
    // Radial: true runs counter-clockwise.
    void setReverseProgress(bool reverse) { m_bReverseDirection = reverse; }
    void setReverseDirection(bool reverse) { m_bReverseDirection = reverse; }
    bool isReverseDirection() const { return m_bReverseDirection; }
    // Radial: centre of the pie. Bar: the point the bar grows from. Both in 0..1 of the sprite.
    void setMidpoint(const CCPoint& midpoint);
    const CCPoint& getMidpoint() const { return m_tMidpoint; }
    // Bar: which axes grow with the percentage ((1,0) horizontal, (0,1) vertical).
    void setBarChangeRate(const CCPoint& rate) { m_tBarChangeRate = rate; }
    const CCPoint& getBarChangeRate() const { return m_tBarChangeRate; }

    void setColor(const ccColor3B& color) override;
    void setOpacity(GLubyte opacity) override;
    void draw() override;

protected:
    CCProgressTimerType m_eType = kCCProgressTimerTypeRadial;
    float m_fPercentage = 0.0f;
    CCSprite* m_pSprite = nullptr;
    CCPoint m_tMidpoint;
    CCPoint m_tBarChangeRate;
    bool m_bReverseDirection = false;
};

} // namespace cocos2d

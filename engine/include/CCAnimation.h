#pragma once
#include "CCObject.h"

namespace cocos2d {

class CCArray;
class CCSpriteFrame;

// A list of sprite frames shown one after another, delayPerUnit seconds each.
class CCAnimation : public CCObject {
public:
    ~CCAnimation() override;
    static CCAnimation* create();
    static CCAnimation* createWithSpriteFrames(CCArray* frames, float delay = 0.0f);
    bool init();

    // The whole image file becomes one frame (missing files log and show the blank texture).
    void addSpriteFrameWithFileName(const char* fileName);
    void addSpriteFrame(CCSpriteFrame* frame);
    CCArray* getFrames() const { return m_pFrames; }
    float getDelayPerUnit() const { return m_fDelayPerUnit; }
    void setDelayPerUnit(float delay) { m_fDelayPerUnit = delay; }
    float getDuration() const;
    unsigned int getLoops() const { return m_uLoops; }
    void setLoops(unsigned int loops) { m_uLoops = loops; }
    bool getRestoreOriginalFrame() const { return m_bRestoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_bRestoreOriginalFrame = restore; }

private:
    CCArray* m_pFrames = nullptr;
    float m_fDelayPerUnit = 0.0f;
    unsigned int m_uLoops = 1;
    bool m_bRestoreOriginalFrame = false;
};

} // namespace cocos2d

/*
 * Builds a frame animation: an autoreleased object holding a retained array of sprite frames and
 * one delay per frame. Its duration is the frame count times that delay. Frames can come from an
 * array, from an image file loaded through the texture cache, or be added one at a time.
 */
#include "CCAnimation.h"

#include "CCArray.h"
#include "CCCommon.h"
#include "CCPlatformMacros.h"
#include "CCSpriteFrame.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"

namespace cocos2d {

CCAnimation::~CCAnimation() { CC_SAFE_RELEASE(m_pFrames); }

CCAnimation* CCAnimation::create()
{
    CCAnimation* animation = new CCAnimation();
    animation->init();
    animation->autorelease();
    return animation;
}

CCAnimation* CCAnimation::createWithSpriteFrames(CCArray* frames, float delay)
{
    CCAnimation* animation = create();
    animation->setDelayPerUnit(delay);
    if (frames) {
        for (CCObject* object : *frames) {
            // The cast filters the array, so entries that are not sprite frames are dropped
            // without a message.
            if (CCSpriteFrame* frame = dynamic_cast<CCSpriteFrame*>(object))
                animation->addSpriteFrame(frame);
        }
    }
    return animation;
}

bool CCAnimation::init()
{
    if (!m_pFrames)
        m_pFrames = new CCArray();
    return true;
}

void CCAnimation::addSpriteFrameWithFileName(const char* fileName)
{
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(fileName);
    if (!texture) {
        CCLog("CCAnimation: image \"%s\" not found; the frame shows the blank texture", fileName ? fileName : "");
        // If the image cannot be loaded, the frame still gets added but uses the blank texture
        // instead.
        texture = CCTexture2D::blankTexture();
    }
    if (!texture)
        return;
    const CCSize size = texture->getContentSize();
    // The frame covers the whole texture, so a 64x32 image gives the rect (0, 0, 64, 32).
    addSpriteFrame(CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, size.width, size.height)));
}

void CCAnimation::addSpriteFrame(CCSpriteFrame* frame)
{
    if (!frame)
        return;
    // init creates the frame array only when it is missing, so adding works even on an animation
    // that never went through create().
    init();
    m_pFrames->addObject(frame);
}

float CCAnimation::getDuration() const
{
    // For example, 12 frames at 0.1 each give 1.2 seconds; with no frame array the duration is
    // zero.
    return m_pFrames ? static_cast<float>(m_pFrames->count()) * m_fDelayPerUnit : 0.0f;
}

} // namespace cocos2d

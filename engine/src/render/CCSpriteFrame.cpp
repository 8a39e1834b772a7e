/*
 * Describes one rectangle of a texture, with its rotation, trim offset and untrimmed size, and
 * holds one reference to that texture. A frame made from a file name keeps only the name.
 * getTexture then loads the texture through the texture cache on its first call and keeps that
 * reference until the frame is destroyed or re-initialised.
 */
#include "CCSpriteFrame.h"

#include "CCTexture2D.h"
#include "CCTextureCache.h"

namespace cocos2d {

CCSpriteFrame::~CCSpriteFrame()
{
    if (m_pTexture)
        m_pTexture->release();
}

CCSpriteFrame* CCSpriteFrame::create(const char* fileName, const CCRect& rect)
{
    CCSpriteFrame* frame = new CCSpriteFrame();
    if (!frame->initWithTextureFilename(fileName, rect, false, CCPointZero, rect.size)) {
        delete frame;
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* texture, const CCRect& rect)
{
    return createWithTexture(texture, rect, false, CCPointZero, rect.size);
}

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated,
                                                const CCPoint& offset, const CCSize& originalSize)
{
    CCSpriteFrame* frame = new CCSpriteFrame();
    if (!frame->initWithTexture(texture, rect, rotated, offset, originalSize)) {
        delete frame;
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

bool CCSpriteFrame::initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated, const CCPoint& offset,
                                    const CCSize& originalSize)
{
    // The new texture is retained before the old one is released, so re-initialising with the
    // current texture does not free it.
    if (texture)
        texture->retain();
    if (m_pTexture)
        m_pTexture->release();
    m_pTexture = texture;
    // Clearing the name stops getTexture from replacing this texture with a lazily loaded one.
    m_textureFilename.clear();
    m_rect = rect;
    m_rotated = rotated;
    m_offset = offset;
    m_originalSize = originalSize;
    return true;
}

bool CCSpriteFrame::initWithTextureFilename(const char* fileName, const CCRect& rect, bool rotated,
                                            const CCPoint& offset, const CCSize& originalSize)
{
    if (m_pTexture)
        m_pTexture->release();
    // The texture is left unloaded, and getTexture reads it from the name later.
    m_pTexture = nullptr;
    // A null name becomes empty, which makes getTexture return null.
    m_textureFilename = fileName ? fileName : "";
    m_rect = rect;
    m_rotated = rotated;
    m_offset = offset;
    m_originalSize = originalSize;
    return true;
}

CCTexture2D* CCSpriteFrame::getTexture()
{
    // Example: a frame made from "hero.png" loads on the first call. Later calls return the kept
    // texture, or null without retrying if the load failed.
    if (!m_pTexture && !m_textureFilename.empty()) {
        m_pTexture = CCTextureCache::sharedTextureCache()->addImage(m_textureFilename.c_str());
        // The texture cache keeps its own reference, and the frame takes one more.
        if (m_pTexture)
            m_pTexture->retain();
        // A missing image is reported once, not on every frame an animation shows it.
        m_textureFilename.clear();
    }
    return m_pTexture;
}

} // namespace cocos2d

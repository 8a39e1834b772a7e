/*
 * Holds one frame of a sheet: a rectangle of a texture, whether the sheet stores it rotated, and
 * the trim offset and untrimmed size that a sprite needs to place it. A frame is made from a
 * texture already in hand or from a file name that getTexture resolves later.
 */
#pragma once
#include <string>
#include "CCGeometry.h"
#include "CCObject.h"

namespace cocos2d {

class CCTexture2D;

// A rectangle of a texture (pixels), possibly rotated in its sheet and trimmed.
class CCSpriteFrame : public CCObject {
public:
    ~CCSpriteFrame() override;
    static CCSpriteFrame* create(const char* fileName, const CCRect& rect);
    static CCSpriteFrame* createWithTexture(CCTexture2D* texture, const CCRect& rect);
    static CCSpriteFrame* createWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated,
                                            const CCPoint& offset, const CCSize& originalSize);
    bool initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated, const CCPoint& offset,
                         const CCSize& originalSize);
    bool initWithTextureFilename(const char* fileName, const CCRect& rect, bool rotated, const CCPoint& offset,
                                 const CCSize& originalSize);

    CCTexture2D* getTexture(); // loads the named texture on first use
    const CCRect& getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    const CCPoint& getOffset() const { return m_offset; }
    const CCSize& getOriginalSize() const { return m_originalSize; }

private:
    CCTexture2D* m_pTexture = nullptr;
    // Kept for frames made from a file name, so getTexture can load the texture while m_pTexture
    // is still null.
    std::string m_textureFilename;
    CCRect m_rect;
    bool m_rotated = false;
    // With m_originalSize, this describes trimming: where the cut rectangle sits within the
    // frame's untrimmed size.
    CCPoint m_offset;
    CCSize m_originalSize;
};

} // namespace cocos2d

/*
 * A sprite whose texture holds its own text, rendered from the string, font name, font size, box
 * dimensions and both alignments kept in its fields. updateTexture turns those fields into the
 * texture that the sprite shows. The setters each change one of those inputs.
 */
#pragma once
#include <string>
#include "CCSprite.h"

namespace cocos2d {

// Text drawn with a system font into its own texture, re-rendered when its string changes.
class CCLabelTTF : public CCSprite {
public:
    CCLabelTTF();
    ~CCLabelTTF() override;
    static CCLabelTTF* create();
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize);
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                              CCTextAlignment hAlignment);
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                              CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment);
    bool init() override;
    bool initWithString(const char* string, const char* fontName, float fontSize);
    bool initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                        CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment);

    virtual void setString(const char* string);
    const char* getString() const { return m_string.c_str(); }
    void setFontName(const char* fontName);
    const char* getFontName() const { return m_fontName.c_str(); }
    void setFontSize(float fontSize);
    float getFontSize() const { return m_fFontSize; }
    void setDimensions(const CCSize& dim);
    const CCSize& getDimensions() const { return m_tDimensions; }
    void setHorizontalAlignment(CCTextAlignment alignment);
    CCTextAlignment getHorizontalAlignment() const { return m_hAlignment; }
    void setVerticalAlignment(CCVerticalTextAlignment alignment);
    CCVerticalTextAlignment getVerticalAlignment() const { return m_vAlignment; }

protected:
    // Renders the current text fields into the label's texture and reports whether that worked.
    bool updateTexture();

    std::string m_string;
    std::string m_fontName;
    // Passed on as the render size; the platform text renderer takes fontSize in pixels.
    float m_fFontSize = 12.0f;
    // Defaults to (0,0), which the image text path takes as "fit the text" rather than a fixed
    // box.
    CCSize m_tDimensions;
    // Defaults: centred horizontally and at the top vertically, used until an alignment is set.
    CCTextAlignment m_hAlignment = kCCTextAlignmentCenter;
    CCVerticalTextAlignment m_vAlignment = kCCVerticalTextAlignmentTop;
};

} // namespace cocos2d

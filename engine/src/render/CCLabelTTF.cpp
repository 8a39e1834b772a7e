/*
 * Shows text as a sprite whose texture is rendered from the string, font, size, dimensions and
 * alignments. Every create overload runs an init through makeLabel. Init and each setter store the
 * settings and call updateTexture, which renders a CCImage, builds a texture from it and sizes the
 * texture rect. Setters skip the re-render when the new value equals the stored one.
 */
#include "CCLabelTTF.h"

#include "CCCommon.h"
#include "CCImage.h"
#include "CCTexture2D.h"

namespace cocos2d {

namespace {
// Runs init on a fresh label: on success the label is autoreleased and returned, and on failure it
// is deleted and nullptr is returned.
template <typename Init>
CCLabelTTF* makeLabel(Init init)
{
    CCLabelTTF* label = new CCLabelTTF();
    if (init(label)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}
} // namespace

CCLabelTTF::CCLabelTTF() = default;
CCLabelTTF::~CCLabelTTF() = default;

CCLabelTTF* CCLabelTTF::create()
{
    return makeLabel([](CCLabelTTF* l) { return l->init(); });
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize)
{
    return makeLabel([=](CCLabelTTF* l) { return l->initWithString(string, fontName, fontSize); });
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                               CCTextAlignment hAlignment)
{
    return makeLabel([&](CCLabelTTF* l) {
        return l->initWithString(string, fontName, fontSize, dimensions, hAlignment, kCCVerticalTextAlignmentTop);
    });
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                               CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment)
{
    return makeLabel([&](CCLabelTTF* l) {
        return l->initWithString(string, fontName, fontSize, dimensions, hAlignment, vAlignment);
    });
}

// Default label: empty text in Verdana-Bold at size 12.
bool CCLabelTTF::init() { return initWithString("", "Verdana-Bold", 12.0f); }

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize)
{
    // Zero dimensions, centred horizontally and aligned to the top.
    return initWithString(string, fontName, fontSize, CCSizeZero, kCCTextAlignmentCenter, kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                                CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment)
{
    // The sprite starts with no texture and an empty rect; updateTexture gives it one afterwards.
    if (!CCSprite::initWithTexture(nullptr, CCRectZero))
        return false;
    // A null string or font name is stored as empty. Init succeeds even when rendering fails,
    // which leaves the label with no texture.
    m_string = string ? string : "";
    m_fontName = fontName ? fontName : "";
    m_fFontSize = fontSize;
    m_tDimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    updateTexture();
    return true;
}

void CCLabelTTF::setString(const char* string)
{
    const std::string text = string ? string : "";
    if (text == m_string)
        return; // re-rendering is the dear part of a label; the HUD sets the same text every frame
    m_string = text;
    updateTexture();
}

void CCLabelTTF::setFontName(const char* fontName)
{
    const std::string name = fontName ? fontName : "";
    if (name == m_fontName)
        return;
    m_fontName = name;
    updateTexture();
}

void CCLabelTTF::setFontSize(float fontSize)
{
    // Floats are compared exactly, so only an identical size skips the re-render.
    if (fontSize == m_fFontSize)
        return;
    m_fFontSize = fontSize;
    updateTexture();
}

void CCLabelTTF::setDimensions(const CCSize& dim)
{
    if (dim.equals(m_tDimensions))
        return;
    m_tDimensions = dim;
    updateTexture();
}

void CCLabelTTF::setHorizontalAlignment(CCTextAlignment alignment)
{
    if (alignment == m_hAlignment)
        return;
    m_hAlignment = alignment;
    updateTexture();
}

void CCLabelTTF::setVerticalAlignment(CCVerticalTextAlignment alignment)
{
    if (alignment == m_vAlignment)
        return;
    m_vAlignment = alignment;
    updateTexture();
}

bool CCLabelTTF::updateTexture()
{
    // The image is created with new and released on both paths below once its pixels are no longer
    // needed.
    CCImage* image = new CCImage();
    const bool rendered = image->initWithString(m_string.c_str(), static_cast<int>(m_tDimensions.width),
                                                static_cast<int>(m_tDimensions.height), m_hAlignment, m_vAlignment,
                                                m_fontName.c_str(), m_fFontSize);
    if (!rendered) {
        image->release();
        // The text renderer has said why (no font for the name), once for all the labels.
        CCLog(kCCLogDebug, "CCLabelTTF: cannot render \"%s\" in %s", m_string.c_str(), m_fontName.c_str());
        // Nothing to show: no texture at all rather than the blank white square.
        if (m_pobTexture)
            m_pobTexture->release();
        m_pobTexture = nullptr;
        // The rect keeps the requested dimensions so the layout stays the same; with zero
        // dimensions it is empty.
        setTextureRect(CCRect(0, 0, m_tDimensions.width, m_tDimensions.height));
        return false;
    }
    // The texture is built from the image, then the image is released. The label's reference from
    // new is given up once setTexture holds the texture, and the rect takes the texture's pixel
    // size.
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithImage(image);
    image->release();
    setTexture(texture);
    texture->release();
    setTextureRect(
        CCRect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh())));
    return true;
}

} // namespace cocos2d

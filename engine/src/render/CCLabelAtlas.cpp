/*
 * Draws a string as a row of fixed-size cells cut from a character-map texture, one quad per
 * character. initWithString retains the strip from the texture cache and works out how many cells
 * fit in each row. setString only stores the text and resizes the node. draw maps each character
 * code to a cell and emits its quad through the current render backend.
 */
#include "CCLabelAtlas.h"

#include "CCRenderBackend.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"

namespace cocos2d {

CCLabelAtlas::~CCLabelAtlas()
{
    if (m_pTexture)
        m_pTexture->release();
}

CCLabelAtlas* CCLabelAtlas::create(const char* string, const char* charMapFile, unsigned int itemWidth,
                                   unsigned int itemHeight, unsigned int startCharMap)
{
    CCLabelAtlas* label = new CCLabelAtlas();
    if (!label->initWithString(string, charMapFile, itemWidth, itemHeight, startCharMap)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool CCLabelAtlas::initWithString(const char* string, const char* charMapFile, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap)
{
    if (!CCNodeRGBA::init())
        return false;
    // An atlas label stands on its bottom-left corner (the engine family's atlas-node anchor), which
    // is how the battle places its damage numbers.
    setAnchorPoint(CCPoint(0.0f, 0.0f));
    // A missing strip is logged by the cache; the label keeps its size and draws nothing.
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(charMapFile);
    // Retaining the new texture before releasing the old one keeps it alive when the cache hands
    // back the same texture.
    if (texture)
        texture->retain();
    if (m_pTexture)
        m_pTexture->release();
    m_pTexture = texture;
    m_uItemWidth = itemWidth;
    m_uItemHeight = itemHeight;
    m_uMapStartChar = startCharMap;
    // A strip 160 pixels wide with 16-pixel items holds 10 cells per row. No texture, or a zero
    // item width, gives 0, which makes draw do nothing.
    m_uItemsPerRow = (texture && itemWidth) ? texture->getPixelsWide() / itemWidth : 0;
    m_sString.clear();
    setString(string);
    return true;
}

void CCLabelAtlas::setString(const char* label)
{
    m_sString = label ? label : "";
    // Size is characters times item width: "123" with 16x24 items gives 48x24, whether or not each
    // character has a cell.
    setContentSize(CCSize(static_cast<float>(m_sString.size() * m_uItemWidth), static_cast<float>(m_uItemHeight)));
}

void CCLabelAtlas::draw()
{
    if (!m_pTexture || m_uItemsPerRow == 0 || m_uItemHeight == 0)
        return;
    CCRenderBackend* backend = ccCurrentRenderBackend();
    if (!backend)
        return;
    // Only whole rows count: a 40-pixel-high strip with 16-pixel items has 2 rows, which is 20
    // cells at 10 per row.
    const unsigned int rows = m_pTexture->getPixelsHigh() / m_uItemHeight;
    const unsigned int cells = rows * m_uItemsPerRow;
    const float texW = static_cast<float>(m_pTexture->getPixelsWide());
    const float texH = static_cast<float>(m_pTexture->getPixelsHigh());
    const float w = static_cast<float>(m_uItemWidth), h = static_cast<float>(m_uItemHeight);
    const ccColor4B color{m_tDisplayedColor.r, m_tDisplayedColor.g, m_tDisplayedColor.b, m_cDisplayedOpacity};
    for (size_t i = 0; i < m_sString.size(); ++i) {
        const unsigned int c = static_cast<unsigned char>(m_sString[i]);
        // Cells run left to right, then down, starting from startCharMap. With start '0', the
        // character '7' is cell 7, at left 112 and top 0 in a 10-per-row strip of 16-pixel items.
        if (c < m_uMapStartChar || c - m_uMapStartChar >= cells)
            continue; // not in the strip: an empty cell
        const unsigned int cell = c - m_uMapStartChar;
        const float left = static_cast<float>(cell % m_uItemsPerRow) * w;
        const float top = static_cast<float>(cell / m_uItemsPerRow) * h;
        const float x = static_cast<float>(i) * w;
        // Corners go bottom-left, bottom-right, top-left, top-right. The bottom corners take the
        // cell's lower texture row (top + h) and the top corners take its upper row.
        const CCPoint corners[4] = {CCPoint(x, 0), CCPoint(x + w, 0), CCPoint(x, h), CCPoint(x + w, h)};
        const float uv[8] = {left / texW, (top + h) / texH, (left + w) / texW, (top + h) / texH,
                             left / texW, top / texH,       (left + w) / texW, top / texH};
        backend->drawQuad(m_pTexture, corners, uv, color, ccRenderBlend::Alpha);
    }
}

} // namespace cocos2d

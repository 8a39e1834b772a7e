#include "CCTexture2D.h"

#include <vector>

#include "CCImage.h"
#include "CCRenderBackend.h"

namespace cocos2d {

CCTexture2D::~CCTexture2D()
{
    if (m_backendRelease && m_backendHandle)
        m_backendRelease(m_backendHandle);
    if (m_pImage)
        m_pImage->release();
}

bool CCTexture2D::initWithImage(CCImage* image)
{
    if (!image || image->getWidth() < 0 || image->getHeight() < 0)
        return false;
    image->retain();
    if (m_pImage)
        m_pImage->release();
    m_pImage = image;
    m_width = static_cast<unsigned int>(image->getWidth());
    m_height = static_cast<unsigned int>(image->getHeight());
    ++m_revision; // never 0 once it has pixels, so a fresh upload record always differs
    return true;
}

void CCTexture2D::prepareToDraw()
{
    if (CCRenderBackend* backend = ccCurrentRenderBackend())
        backend->prepareTriangles(this, nullptr, 0, ccPrepareTime::Now);
}

CCTexture2D* CCTexture2D::blankTexture()
{
    // Shared for the whole run: sprites retain and release it, but the first reference is never given up.
    static CCTexture2D* s_blank = [] {
        const int side = 2;
        std::vector<uint8_t> white(side * side * 4, 255);
        CCImage* image = new CCImage();
        image->initWithRawData(white.data(), side, side);
        CCTexture2D* texture = new CCTexture2D();
        texture->initWithImage(image);
        texture->setPath("<blank>");
        image->release();
        return texture;
    }();
    return s_blank;
}

} // namespace cocos2d

#pragma once
#include <string>
#include "CCGeometry.h"
#include "CCObject.h"

namespace cocos2d {

class CCImage;

// Pixels that sprites draw from. Knows its real size whether or not anything draws it; the
// renderer uploads it lazily.
class CCTexture2D : public CCObject {
public:
    ~CCTexture2D() override;
    bool initWithImage(CCImage* image);
    // The blank texture: a small opaque white square, shown by sprites that have no texture.
    static CCTexture2D* blankTexture();

    unsigned int getPixelsWide() const { return m_width; }
    unsigned int getPixelsHigh() const { return m_height; }
    CCSize getContentSize() const { return CCSize((float)m_width, (float)m_height); }
    CCSize getContentSizeInPixels() const { return getContentSize(); }
    CCImage* getImage() const { return m_pImage; }
    // Bumped when the pixels change, so a renderer re-uploads.
    unsigned int getRevision() const { return m_revision; }
    const std::string& getPath() const { return m_path; }
    void setPath(const std::string& path) { m_path = path; }
    // Uploads it to the renderer now, for a texture that will be drawn unscaled later.
    void prepareToDraw();

    // Renderer-owned upload (opaque to everything above the platform layer).
    void* m_backendHandle = nullptr;
    const void* m_backendOwner = nullptr;
    void (*m_backendRelease)(void* handle) = nullptr;
    unsigned int m_uploadedRevision = 0;

private:
    unsigned int m_width = 0;
    unsigned int m_height = 0;
    unsigned int m_revision = 0;
    CCImage* m_pImage = nullptr;
    std::string m_path;
};

} // namespace cocos2d

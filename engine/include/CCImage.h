#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "CCObject.h"
#include "CCTypes.h"

namespace cocos2d {

// Decoded pixels, straight (non-premultiplied) RGBA8, rows top to bottom.
class CCImage : public CCObject {
public:
    // PNG or JPEG through the platform's decoder. False (and a log line) when unreadable.
    bool initWithImageFile(const char* path);
    bool initWithImageData(const void* data, long length);
    bool initWithRawData(const uint8_t* rgba, int width, int height);
    // Renders text with the named font (resolved through the system font configuration; the
    // game's "Verdana-Bold" resolves to an installed bold-capable font that has Chinese glyphs).
    // width/height 0 means "fit the text"; otherwise the text is wrapped and aligned in that box.
    bool initWithString(const char* text, int width, int height, CCTextAlignment hAlign, CCVerticalTextAlignment vAlign,
                        const char* fontName, float fontSize);
    bool saveToFile(const char* path) const; // PNG

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    const std::vector<uint8_t>& getData() const { return m_data; }
    std::vector<uint8_t>& getData() { return m_data; }
    // Why the last decode failed (empty after a success).
    const std::string& getDecodeError() const { return m_decodeError; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_data;
    std::string m_decodeError;
};

} // namespace cocos2d

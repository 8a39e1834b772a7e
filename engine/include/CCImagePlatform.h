#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "CCTypes.h"

namespace cocos2d {

// What CCImage needs from the platform layer, which implements both (engine/sdl), as it implements
// the view and its render backend: image files decoded and written, and text drawn into pixels.

class CCImageCodec {
public:
    virtual ~CCImageCodec() = default;
    // PNG or JPEG bytes to straight RGBA8 rows, top row first. False with the reason when the data
    // is not an image the game can use.
    virtual bool decode(const void* data, size_t length, int& width, int& height, std::vector<uint8_t>& rgba,
                        std::string& error) = 0;
    // Writes width x height RGBA8 pixels as a PNG file.
    virtual bool savePNG(const char* path, int width, int height, const uint8_t* rgba, std::string& error) = 0;
};

class CCTextRenderer {
public:
    virtual ~CCTextRenderer() = default;
    // UTF-8 text in white on transparent RGBA8 (the sprite's tint colours it). boxWidth/boxHeight
    // 0 fit the text; a box width wraps lines to it, and a box sets the image's least size with the
    // text aligned inside. fontSize is in pixels.
    virtual bool render(const std::string& text, int boxWidth, int boxHeight, CCTextAlignment hAlign,
                        CCVerticalTextAlignment vAlign, const std::string& fontName, float fontSize, int& width,
                        int& height, std::vector<uint8_t>& rgba) = 0;
};

// The platform's codec and text renderer; they live as long as the process.
CCImageCodec& ccPlatformImageCodec();
CCTextRenderer& ccPlatformTextRenderer();

} // namespace cocos2d

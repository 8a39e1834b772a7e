#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "CCTypes.h"

namespace cocos2d {

// Draws UTF-8 text in white into an RGBA8 image (colour comes later from the sprite's tint).
class TextRenderer final {
public:
    // boxWidth/boxHeight 0 fit the text; a box width wraps lines to it, and a box sets the image's
    // least size with the text aligned inside; text larger than the box enlarges the image.
    // fontSize is in pixels.
    static bool render(const std::string& text, int boxWidth, int boxHeight, CCTextAlignment hAlign,
                       CCVerticalTextAlignment vAlign, const std::string& fontName, float fontSize, int& width,
                       int& height, std::vector<uint8_t>& rgba);
    // Closes every opened font (also done at exit) and forgets which file each font name chose and
    // which files were refused, so the next label asks fontconfig again.
    static void closeFonts();
};

} // namespace cocos2d

#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {

// Turns encoded image files into straight RGBA8 pixels and back (PNG); the only image-format code.
class ImageCodec final {
public:
    // PNG or JPEG bytes to rows of RGBA8, top row first. On failure returns false and says why.
    static bool decode(const void* data, size_t length, int& width, int& height, std::vector<uint8_t>& rgba,
                       std::string& error);
    // Writes width x height RGBA8 pixels as a PNG file.
    static bool savePNG(const char* path, int width, int height, const uint8_t* rgba, std::string& error);
};

} // namespace cocos2d

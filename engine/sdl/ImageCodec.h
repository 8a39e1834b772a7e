#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {

// Turns encoded image files into straight RGBA8 pixels and back (PNG); the only image-format code.
class ImageCodec final {
public:
    // The side no image may exceed: what the renderer can hold as one texture. Images are checked
    // against it from their header, before any pixel memory is taken.
    static constexpr int kDefaultMaxImageSide = 8192;
    // The most decoded pixel bytes (RGBA8) an image may take, also checked from the header: 4096 x
    // 4096 pixels, eight times the largest art the game ships (the 4096 x 512 ground band) and more
    // than any screenshot of a 4K frame. A larger image is no file of the game's, and decoding it
    // would take hundreds of megabytes before a damaged one is found out.
    static constexpr uint64_t kMaxImagePixelBytes = uint64_t{4096} * 4096 * 4;
    static int maxImageSide();
    // The windowed backend lowers it to its renderer's texture limit; 0 or less restores the default.
    static void setMaxImageSide(int side);

    // Reads the width and height a PNG or JPEG header declares. False (with the reason) for other
    // data or a header that is cut short.
    static bool readHeaderSize(const void* data, size_t length, int& width, int& height, std::string& error);

    // PNG or JPEG bytes to rows of RGBA8, top row first. On failure returns false and says why;
    // an image larger than maxImageSide on either side or than kMaxImagePixelBytes in all, and a
    // PNG whose chunks do not all lie in the data up to IEND (cut short, or a length that claims
    // more than is there), are refused before anything is decoded.
    static bool decode(const void* data, size_t length, int& width, int& height, std::vector<uint8_t>& rgba,
                       std::string& error);
    // Writes width x height RGBA8 pixels as a PNG file.
    static bool savePNG(const char* path, int width, int height, const uint8_t* rgba, std::string& error);
};

} // namespace cocos2d

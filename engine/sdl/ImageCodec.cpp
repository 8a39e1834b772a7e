#include "ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <png.h>
#include <string>

#include "CCCommon.h"
#include "CCImagePlatform.h"

namespace cocos2d {

namespace {

int s_maxImageSide = ImageCodec::kDefaultMaxImageSide;

uint32_t bigEndian32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint32_t bigEndian16(const uint8_t* p) { return (uint32_t(p[0]) << 8) | p[1]; }

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool isPng(const uint8_t* bytes, size_t length) { return length >= 8 && std::memcmp(bytes, kPngSignature, 8) == 0; }
bool isJpeg(const uint8_t* bytes, size_t length)
{
    return length >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// The frame header (SOF) of a JPEG holds its size; markers before it are skipped by their length.
bool jpegSize(const uint8_t* bytes, size_t length, uint32_t& width, uint32_t& height)
{
    size_t pos = 2;
    while (pos + 4 <= length) {
        if (bytes[pos] != 0xFF)
            return false;
        const uint8_t marker = bytes[pos + 1];
        if (marker == 0xFF) {
            ++pos; // fill byte
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2; // markers without a length
            continue;
        }
        const uint32_t segment = bigEndian16(bytes + pos + 2);
        if (segment < 2)
            return false;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (pos + 9 > length || segment < 7)
                return false;
            height = bigEndian16(bytes + pos + 5);
            width = bigEndian16(bytes + pos + 7);
            return true;
        }
        if (marker == 0xD9 || marker == 0xDA)
            return false; // image data or its end before any frame header
        pos += 2 + segment;
    }
    return false;
}

bool isChunkTypeByte(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A PNG is its signature and a list of chunks (length, type, data, CRC) that ends with IEND. The
// decoder trusts each chunk's length, and where the bytes run out it goes on inflating the stale
// data of its last read: a file cut short behind an IDAT that claims megabytes takes half a minute
// to fail. So the list is walked first, and every chunk up to IEND must lie wholly in the file.
bool pngChunksFit(const uint8_t* bytes, size_t length, std::string& error)
{
    size_t pos = sizeof kPngSignature;
    bool imageData = false;
    for (;;) {
        if (length - pos < 12) {
            error = "PNG cut short: it ends before its IEND chunk";
            return false;
        }
        const uint32_t size = bigEndian32(bytes + pos);
        const uint8_t* type = bytes + pos + 4;
        const std::string name(reinterpret_cast<const char*>(type), 4);
        if (!isChunkTypeByte(type[0]) || !isChunkTypeByte(type[1]) || !isChunkTypeByte(type[2]) ||
            !isChunkTypeByte(type[3])) {
            error = "PNG damaged: a chunk at byte " + std::to_string(pos) + " has no valid type";
            return false;
        }
        // Lengths are 31-bit; the walk stays within size_t on every platform.
        if (size > 0x7FFFFFFF || size > length - pos - 12) {
            error = "PNG cut short or damaged: its " + name + " chunk claims " + std::to_string(size) +
                    " bytes, but only " + std::to_string(length - pos - 12) + " follow";
            return false;
        }
        if (name == "IEND") {
            if (!imageData) {
                error = "PNG without image data (no IDAT chunk)";
                return false;
            }
            return true;
        }
        imageData = imageData || name == "IDAT";
        pos += 12 + size;
    }
}

// libpng driven by the codec itself, so that its warnings are the codec's to place: left to its
// default handlers, libpng printed them on the terminal ("libpng warning: IDAT: Too much image
// data" for a file it still decodes).
struct PngSource {
    const uint8_t* bytes;
    size_t length;
    size_t offset;
};

void readPngBytes(png_structp png, png_bytep out, size_t count)
{
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->length - source->offset)
        png_error(png, "PNG cut short");
    std::memcpy(out, source->bytes + source->offset, count);
    source->offset += count;
}

[[noreturn]] void pngError(png_structp png, png_const_charp message)
{
    *static_cast<std::string*>(png_get_error_ptr(png)) = message ? message : "PNG damaged";
    png_longjmp(png, 1);
}

// What the decoder notes and gets past is no problem of the game's: a debug line of the log.
void pngWarning(png_structp, png_const_charp message) { CCLog(kCCLogDebug, "libpng: %s", message ? message : ""); }

// Decodes every pixel layout of a PNG into straight RGBA8 rows: 16-bit channels cut to 8, palettes
// and grey expanded, transparency (tRNS) made alpha, opaque alpha added where there is none. The
// caller has sized rgba from the header and gives one row pointer per row; nothing here owns memory
// that the jump out of libpng on an error could skip.
bool decodePng(const uint8_t* bytes, size_t length, uint8_t* rgba, uint32_t width, png_bytep* rows, uint32_t height,
               std::string& error)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "out of memory for the PNG decoder";
        return false;
    }
    PngSource source{bytes, length, 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, readPngBytes);
    png_read_info(png, info);
    if (png_get_image_width(png, info) != width || png_get_image_height(png, info) != height)
        png_error(png, "PNG header read twice differently");
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4)
        png_error(png, "PNG layout not turned into RGBA");
    for (uint32_t y = 0; y < height; ++y)
        rows[y] = rgba + size_t(y) * width * 4;
    png_read_image(png, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

int ImageCodec::maxImageSide() { return s_maxImageSide; }

void ImageCodec::setMaxImageSide(int side) { s_maxImageSide = side > 0 ? side : kDefaultMaxImageSide; }

bool ImageCodec::readHeaderSize(const void* data, size_t length, int& width, int& height, std::string& error)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint32_t w = 0, h = 0;
    if (bytes && isPng(bytes, length)) {
        // The first chunk must be IHDR: length 13, then width and height.
        if (length < 24 || bigEndian32(bytes + 8) != 13 || std::memcmp(bytes + 12, "IHDR", 4) != 0) {
            error = "PNG without its IHDR header";
            return false;
        }
        w = bigEndian32(bytes + 16);
        h = bigEndian32(bytes + 20);
    } else if (bytes && isJpeg(bytes, length)) {
        if (!jpegSize(bytes, length, w, h)) {
            error = "JPEG without a frame header";
            return false;
        }
    } else {
        error = "not a PNG or JPEG file";
        return false;
    }
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) {
        error = "image declares an empty or impossible size";
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool ImageCodec::decode(const void* data, size_t length, int& width, int& height, std::vector<uint8_t>& rgba,
                        std::string& error)
{
    if (!data || length == 0) {
        error = "no data";
        return false;
    }
    if (length > 0x7FFFFFFF) {
        error = "file too large";
        return false;
    }
    int declaredW = 0, declaredH = 0;
    if (!readHeaderSize(data, length, declaredW, declaredH, error))
        return false;
    const int limit = maxImageSide();
    if (declaredW > limit || declaredH > limit) {
        error = "image of " + std::to_string(declaredW) + "x" + std::to_string(declaredH) +
                " is larger than the renderer can draw (at most " + std::to_string(limit) + "x" +
                std::to_string(limit) + ")";
        return false;
    }
    const uint64_t pixelBytes = uint64_t(declaredW) * uint64_t(declaredH) * 4;
    if (pixelBytes > kMaxImagePixelBytes) {
        error = "image of " + std::to_string(declaredW) + "x" + std::to_string(declaredH) + " would take " +
                std::to_string(pixelBytes >> 20) + " MiB decoded, more than any image of the game (at most " +
                std::to_string(kMaxImagePixelBytes >> 20) + " MiB)";
        return false;
    }
    if (isPng(static_cast<const uint8_t*>(data), length)) {
        if (!pngChunksFit(static_cast<const uint8_t*>(data), length, error))
            return false;
        std::vector<uint8_t> pixels(static_cast<size_t>(pixelBytes));
        std::vector<png_bytep> rows(static_cast<size_t>(declaredH));
        if (!decodePng(static_cast<const uint8_t*>(data), length, pixels.data(), static_cast<uint32_t>(declaredW),
                       rows.data(), static_cast<uint32_t>(declaredH), error))
            return false;
        width = declaredW;
        height = declaredH;
        rgba.swap(pixels);
        return true;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(length));
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    // Only the two formats the header check knows, so no other decoder sees untrusted bytes; a JPEG
    // goes through SDL_image, which keeps libjpeg's messages to itself.
    SDL_Surface* loaded = IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) {
        error = IMG_GetError();
        return false;
    }
    if (loaded->w > limit || loaded->h > limit) {
        SDL_FreeSurface(loaded);
        error = "image is larger than the renderer can draw";
        return false;
    }
    // A JPEG's RGB (or grey) pixels become opaque RGBA.
    SDL_Surface* converted = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_HasColorKey(loaded)) {
        converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!converted) {
            error = SDL_GetError();
            return false;
        }
    }
    width = converted->w;
    height = converted->h;
    const size_t row = static_cast<size_t>(width) * 4;
    SDL_LockSurface(converted);
    const auto* src = static_cast<const uint8_t*>(converted->pixels);
    rgba.clear();
    rgba.reserve(row * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const uint8_t* line = src + static_cast<size_t>(y) * static_cast<size_t>(converted->pitch);
        rgba.insert(rgba.end(), line, line + row);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

bool ImageCodec::savePNG(const char* path, int width, int height, const uint8_t* rgba, std::string& error)
{
    if (!path || width <= 0 || height <= 0 || !rgba) {
        error = "empty image";
        return false;
    }
    // SDL only reads through this pointer while saving.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    bool ok = IMG_SavePNG(surface, path) == 0;
    if (!ok)
        error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

namespace {

class SdlImageCodec final : public CCImageCodec {
public:
    bool decode(const void* data, size_t length, int& width, int& height, std::vector<uint8_t>& rgba,
                std::string& error) override
    {
        return ImageCodec::decode(data, length, width, height, rgba, error);
    }
    bool savePNG(const char* path, int width, int height, const uint8_t* rgba, std::string& error) override
    {
        return ImageCodec::savePNG(path, width, height, rgba, error);
    }
};

} // namespace

CCImageCodec& ccPlatformImageCodec()
{
    static SdlImageCodec codec;
    return codec;
}

} // namespace cocos2d

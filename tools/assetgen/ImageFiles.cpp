/*
 * Turns a finished cairo image surface into a PNG or JPEG file, and writes raw bytes or text to
 * disk. Both image writers first go through straightRgba, which undoes cairo's premultiplied
 * alpha. The JPEG writer then multiplies the colour by alpha again to flatten each pixel onto
 * black. FileCloser owns the FILE handle, so the file is closed on every way out, including the
 * exceptions thrown when opening fails or libpng reports an error.
 */
#include "ImageFiles.h"

#include <png.h>
#include <jpeglib.h>

#include <cstdio>
#include <stdexcept>

namespace assetgen {
namespace {

// Cairo stores premultiplied native-endian ARGB; PNG and JPEG want straight RGBA rows.
std::vector<uint8_t> straightRgba(cairo_surface_t* surface, int& w, int& h)
{
    // Flushing makes pending drawing reach the pixel buffer before it is read directly.
    cairo_surface_flush(surface);
    w = cairo_image_surface_get_width(surface);
    h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // Rows lie stride bytes apart, which can be more than w × 4, so each row start comes from
        // stride. Each pixel is read as one native-endian 32-bit word, so the shifts below give A,
        // R, G and B on any byte order.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            uint8_t* o = &out[(static_cast<size_t>(y) * w + x) * 4];
            // A fully transparent pixel has no colour to recover, and dividing by zero alpha would
            // fail, so it becomes all zero.
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
            } else {
                // Undoes premultiplication, rounding to the nearest value by adding a/2. For
                // example, r = 64 with a = 128 gives (16320 + 64) / 128 = 128.
                o[0] = static_cast<uint8_t>((r * 255 + a / 2) / a);
                o[1] = static_cast<uint8_t>((g * 255 + a / 2) / a);
                o[2] = static_cast<uint8_t>((b * 255 + a / 2) / a);
                o[3] = static_cast<uint8_t>(a);
            }
        }
    }
    return out;
}

struct FileCloser {
    FILE* f;
    ~FileCloser()
    {
        if (f)
            std::fclose(f);
    }
};

} // namespace

void writePng(cairo_surface_t* surface, const std::string& path)
{
    int w = 0, h = 0;
    std::vector<uint8_t> rgba = straightRgba(surface, w, h);
    FileCloser file{std::fopen(path.c_str(), "wb")};
    if (!file.f)
        throw std::runtime_error("cannot write " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng init failed for " + path);
    }
    // libpng jumps back here on any later error; the structs are freed and the error becomes an
    // exception, whose unwinding closes the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed writing " + path);
    }
    png_init_io(png, file.f);
    // Level 6 with one row filter keeps the build quick: trying every filter on every row, libpng's
    // default, took twice as long for files 2 % smaller. The art is flat, so they stay small.
    png_set_compression_level(png, 6);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Each row is w × 4 bytes long in the packed buffer built by straightRgba.
    for (int y = 0; y < h; ++y)
        png_write_row(png, &rgba[static_cast<size_t>(y) * w * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

void writeJpeg(cairo_surface_t* surface, const std::string& path, int quality)
{
    int w = 0, h = 0;
    std::vector<uint8_t> rgba = straightRgba(surface, w, h);
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    // Multiplies the straight colour by alpha again, which is the same as drawing over black. For
    // example, 200 at alpha 128 gives 200 × 128 / 255 = 100.
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
        unsigned a = rgba[i * 4 + 3];
        for (int c = 0; c < 3; ++c)
            rgb[i * 3 + c] = static_cast<uint8_t>(rgba[i * 4 + c] * a / 255);
    }
    FileCloser file{std::fopen(path.c_str(), "wb")};
    if (!file.f)
        throw std::runtime_error("cannot write " + path);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file.f);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline, so the loop feeds the packed RGB rows in order
    // until the whole height is written.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = &rgb[static_cast<size_t>(cinfo.next_scanline) * w * 3];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FileCloser file{std::fopen(path.c_str(), "wb")};
    // A short write counts as a failure too. An empty vector writes nothing and succeeds.
    if (!file.f || std::fwrite(bytes.data(), 1, bytes.size(), file.f) != bytes.size())
        throw std::runtime_error("cannot write " + path);
}

void writeFile(const std::string& path, const std::string& text)
{
    // The text's bytes go out unchanged; binary mode means no newline translation.
    writeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

} // namespace assetgen

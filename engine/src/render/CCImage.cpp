/*
 * Fills an image's RGBA pixel buffer from a file, encoded bytes, raw pixels or rendered text, and
 * writes it out as PNG through the platform codec. The file path reads the bytes through the file
 * utilities and hands them to initWithImageData. Each decoding or rendering path fills local
 * results and swaps them in only on success.
 */
#include "CCImage.h"

#include <cstring>
#include <memory>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CCImagePlatform.h"

namespace cocos2d {

bool CCImage::initWithImageFile(const char* path)
{
    // Through the file utilities: only a regular file is read, so a directory or a named pipe in an
    // image's place is refused at once instead of exhausting memory or waiting forever.
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(CCFileUtils::sharedFileUtils()->getFileData(path, "rb", &size));
    if (!bytes)
        return false; // the reader has logged the file and the reason
    if (size == 0) {
        CCLog("CCImage: image file %s is empty", path);
        return false;
    }
    if (!initWithImageData(bytes.get(), static_cast<long>(size))) {
        CCLog("CCImage: cannot decode image file %s: %s", path, m_decodeError.c_str());
        return false;
    }
    return true;
}

bool CCImage::initWithImageData(const void* data, long length)
{
    if (!data || length <= 0)
        return false;
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    m_decodeError.clear();
    // A failed decode leaves the previous width, height and pixels in place; only m_decodeError
    // changes.
    if (!ccPlatformImageCodec().decode(data, static_cast<size_t>(length), w, h, pixels, m_decodeError))
        return false;
    m_width = w;
    m_height = h;
    m_data.swap(pixels);
    return true;
}

bool CCImage::initWithRawData(const uint8_t* rgba, int width, int height)
{
    // Pixels are four bytes each, so a 2x3 image copies 24 bytes. A null buffer is accepted only
    // for zero area, and gives empty data.
    if (width < 0 || height < 0 || (!rgba && width * height > 0))
        return false;
    m_width = width;
    m_height = height;
    m_data.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    return true;
}

bool CCImage::initWithString(const char* text, int width, int height, CCTextAlignment hAlign,
                             CCVerticalTextAlignment vAlign, const char* fontName, float fontSize)
{
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    if (!ccPlatformTextRenderer().render(text ? text : "", width, height, hAlign, vAlign, fontName ? fontName : "",
                                         fontSize, w, h, pixels))
        return false;
    m_width = w;
    m_height = h;
    m_data.swap(pixels);
    return true;
}

bool CCImage::saveToFile(const char* path) const
{
    std::string error;
    // The buffer must hold exactly width*height*4 bytes (64 for 4x4). On a mismatch the codec is
    // not called and error stays empty, so the log says bad pixel data.
    if (static_cast<size_t>(m_width) * m_height * 4 != m_data.size() ||
        !ccPlatformImageCodec().savePNG(path, m_width, m_height, m_data.data(), error)) {
        CCLog("CCImage: cannot save %s: %s", path ? path : "(null)", error.empty() ? "bad pixel data" : error.c_str());
        return false;
    }
    return true;
}

} // namespace cocos2d

/*
 * Decodes encoded image bytes through SDL_image into a tightly packed RGBA8 vector, and writes a
 * packed RGBA8 buffer as a PNG file by wrapping it in an SDL surface. Both report failure as false
 * with SDL's own message in error, and every surface they create is freed before they return.
 */
#include "ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>

namespace cocos2d {

bool ImageCodec::decode(const void* data, size_t length, int& width, int& height, std::vector<uint8_t>& rgba,
                        std::string& error)
{
    if (!data || length == 0) {
        error = "no data";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(length));
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    // The 1 makes IMG_Load_RW close rw itself, on success or failure, so rw is never freed here.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) {
        error = IMG_GetError();
        return false;
    }
    // Converting also turns palette transparency and colour keys into real alpha.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted) {
        error = SDL_GetError();
        return false;
    }
    width = converted->w;
    height = converted->h;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    SDL_LockSurface(converted);
    const auto* src = static_cast<const uint8_t*>(converted->pixels);
    // Surface rows can be padded to pitch, so each row's width*4 bytes are copied on their own;
    // with width 10, row 2 lands at byte 80 of rgba.
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * width * 4], src + static_cast<size_t>(y) * converted->pitch,
                    static_cast<size_t>(width) * 4);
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
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    // The pitch of width*4 means rgba must hold exactly width*height*4 packed bytes.
    bool ok = IMG_SavePNG(surface, path) == 0;
    if (!ok)
        error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace cocos2d

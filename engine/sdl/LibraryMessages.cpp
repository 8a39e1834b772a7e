#include "LibraryMessages.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <mpg123.h>

#include "CCCommon.h"

namespace cocos2d {

namespace {

// A library's message as one log line: printf-style text, without the newline some end with.
void logLibraryLine(const char* library, const char* format, va_list args)
{
    char text[1024];
    std::vsnprintf(text, sizeof text, format ? format : "", args);
    std::size_t length = std::strlen(text);
    while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r'))
        text[--length] = '\0';
    CCLog(kCCLogDebug, "%s: %s", library, text);
}

// ALSA's handler gets the place in its source and an error code beside the message, as its own
// printer shows them.
void alsaMessage(const char* file, int line, const char* function, int err, const char* format, ...)
{
    char where[512];
    std::snprintf(where, sizeof where, "ALSA lib %s:%d:(%s)", file ? file : "?", line, function ? function : "?");
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format ? format : "", args);
    va_end(args);
    if (err != 0)
        CCLog(kCCLogDebug, "%s %s: %s", where, text, std::strerror(std::abs(err)));
    else
        CCLog(kCCLogDebug, "%s %s", where, text);
}

void waylandMessage(const char* format, va_list args) { logLibraryLine("libwayland", format, args); }

// The library SDL uses, reached by its name at run time: the game gets no link dependency on a
// library that SDL may load only when it needs it, and the handle stays open so the hook does.
void* openLibrary(const char* soname)
{
    if (void* loaded = dlopen(soname, RTLD_NOW | RTLD_NOLOAD))
        return loaded;
    return dlopen(soname, RTLD_NOW);
}

void installHooks()
{
    using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (void* alsa = openLibrary("libasound.so.2"))
        if (auto set = reinterpret_cast<int (*)(AlsaHandler)>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(alsaMessage);
    using WaylandHandler = void (*)(const char*, va_list);
    if (void* wayland = openLibrary("libwayland-client.so.0"))
        if (auto set = reinterpret_cast<void (*)(WaylandHandler)>(dlsym(wayland, "wl_log_set_handler_client")))
            set(waylandMessage);
}

} // namespace

void routeLibraryMessagesToLog()
{
    static const bool installed = (installHooks(), true);
    (void)installed;
}

} // namespace cocos2d

// SDL_mixer decodes MP3 with libmpg123 and never asks its decoders to be quiet, so a damaged MP3
// printed mpg123's notes ("Note: Illegal Audio-MPEG-Header ...", "Note: Trying to resync...") on
// the terminal, from the audio thread, for as long as it played; mpg123 has no hook to take them.
// SDL_mixer makes every decoder through this function: the program's own definition comes first
// for the dynamic linker, makes the decoder with the library's and asks it to keep quiet. What
// fails still reaches the game through SDL_mixer's errors.
extern "C" mpg123_handle* mpg123_new(const char* decoder, int* error)
{
    using New = mpg123_handle* (*)(const char*, int*);
    using Param = int (*)(mpg123_handle*, int, long, double);
    static const New libraryNew = reinterpret_cast<New>(dlsym(RTLD_NEXT, "mpg123_new"));
    static const Param param = reinterpret_cast<Param>(dlsym(RTLD_NEXT, "mpg123_param"));
    if (!libraryNew) {
        if (error)
            *error = MPG123_ERR;
        return nullptr;
    }
    mpg123_handle* handle = libraryNew(decoder, error);
    if (handle && param)
        param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    return handle;
}

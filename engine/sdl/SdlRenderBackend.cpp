#include "SdlRenderBackend.h"

#include <SDL_image.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

#if defined(__linux__)
#include <dirent.h>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>
#endif

#include "CCCommon.h"
#include "CCEGLView.h"
#include "CCImage.h"
#include "CCTexture2D.h"
#include "ImageCodec.h"

namespace cocos2d {

// One texture's copy on this renderer. The texture points at it so either side can go first:
// a dying texture releases its copy, a dying renderer detaches every copy it made.
struct SdlRenderBackend::Upload {
    SDL_Texture* sdlTexture = nullptr;
    SoftTexture soft;
    SdlRenderBackend* owner = nullptr;
    CCTexture2D* texture = nullptr;
    int width = 0;
    int height = 0;
};

namespace {

// Mesa's and Microsoft's CPU drivers: an "accelerated" renderer on them costs more than drawing
// in software ourselves, and spreads that cost over every core.
bool isSoftwareOpenGL(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name)
        return false;
    if (SDL_strcmp(info.name, "software") == 0)
        return true;
    if (SDL_strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned int kGlRenderer = 0x1F01;
    const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name)
        return false;
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "GDI Generic"})
        if (SDL_strstr(name, cpu))
            return true;
    return false;
}

// Sanitizer builds check for leaks when the process ends, by which time SDL has unloaded the GL
// driver it opened: whatever the driver still held is then reported from an "<unknown module>" that
// no suppression can name. Kept loaded, the driver's blocks stay reachable from its own globals, and
// a real leak in it is reported under its library's name, which the suppressions can match.
#if defined(__SANITIZE_ADDRESS__)
#define FT_KEEP_GL_DRIVER_LOADED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FT_KEEP_GL_DRIVER_LOADED 1
#endif
#endif

#if defined(FT_KEEP_GL_DRIVER_LOADED) && defined(__linux__)
bool isGlDriverLibrary(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    // libglvnd's front ends and vendor libraries, Mesa's DRI drivers and shared pieces, NVIDIA's.
    for (const char* prefix : {"libGL", "libEGL", "libglapi", "libgallium", "libnvidia-"})
        if (std::strncmp(name, prefix, std::strlen(prefix)) == 0)
            return true;
    return std::strstr(name, "_dri.so") != nullptr;
}

void keepGlDriverLoaded()
{
    std::vector<std::string> loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (info->dlpi_name && isGlDriverLibrary(info->dlpi_name))
                static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
            return 0;
        },
        &loaded);
    // Loads nothing new; the libraries a pinned one needs stay with it. Never closed on purpose.
    for (const std::string& path : loaded)
        dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void keepGlDriverLoaded() {}
#endif

} // namespace

bool SdlRenderBackend::hasGpuDevice(const char* devDir)
{
#if defined(__linux__)
    const std::string dev = devDir ? devDir : "/dev";
    bool found = false;
    if (DIR* dri = opendir((dev + "/dri").c_str())) {
        while (const dirent* entry = readdir(dri))
            if (std::strncmp(entry->d_name, "renderD", 7) == 0 || std::strncmp(entry->d_name, "card", 4) == 0)
                found = true;
        closedir(dri);
    }
    return found || access((dev + "/nvidiactl").c_str(), F_OK) == 0;
#else
    (void)devDir;
    return true; // only opening a renderer can tell
#endif
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createHeadless(int frameWidth, int frameHeight)
{
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend());
    if (!backend->resize(frameWidth, frameHeight))
        return nullptr;
    return backend;
}

SdlRenderBackend::Choice SdlRenderBackend::choiceFromEnvironment()
{
    const char* value = SDL_getenv("FIVETIGERS_RENDERER");
    if (!value)
        return Choice::Automatic;
    if (SDL_strcasecmp(value, "software") == 0)
        return Choice::Software;
    if (SDL_strcasecmp(value, "accelerated") == 0 || SDL_strcasecmp(value, "gpu") == 0)
        return Choice::Accelerated;
    return Choice::Automatic;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createForWindow(SDL_Window* window)
{
    return createForWindow(window, choiceFromEnvironment());
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createForWindow(SDL_Window* window, Choice choice)
{
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend());
    backend->m_window = window;
    // No GPU device, no GPU driver: opening an accelerated renderer would load a CPU driver (and
    // make the window anew for it) only to refuse it below.
    if (choice == Choice::Automatic && !hasGpuDevice()) {
        CCLog(kCCLogDebug, "SdlRenderBackend: no GPU device; drawing in software");
        choice = Choice::Software;
    }
    if (choice != Choice::Software) {
        // Smooth scaling: the "-hd" art is drawn at half size on phones.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        keepGlDriverLoaded();
        if (renderer && choice == Choice::Automatic && isSoftwareOpenGL(renderer)) {
            CCLog(kCCLogDebug, "SdlRenderBackend: the GPU driver draws on the CPU; drawing in software instead");
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        } else if (!renderer) {
            CCLog("SdlRenderBackend: no accelerated renderer (%s), drawing in software", SDL_GetError());
        }
        backend->m_renderer = renderer;
        backend->m_accelerated = renderer != nullptr;
    }
    if (backend->m_accelerated)
        return backend;
    // The window surface must not be presented through a GL texture: that costs more than drawing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (!backend->makeFrameSurface(w, h) || !SDL_GetWindowSurface(window)) {
        CCLog("SdlRenderBackend: cannot draw into the window: %s", SDL_GetError());
        return nullptr;
    }
    // Images this renderer could not hold as one texture are refused when they are loaded.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(backend->m_renderer, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0)
        ImageCodec::setMaxImageSide(
            std::min({info.max_texture_width, info.max_texture_height, ImageCodec::kDefaultMaxImageSide}));
    return backend;
}

SdlRenderBackend::~SdlRenderBackend()
{
    dropAllUploads();
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_surface)
        SDL_FreeSurface(m_surface);
    if (m_captured)
        SDL_FreeSurface(m_captured);
}

bool SdlRenderBackend::makeFrameSurface(int frameWidth, int frameHeight)
{
    if (frameWidth <= 0 || frameHeight <= 0) {
        CCLog("SdlRenderBackend: invalid frame size %dx%d", frameWidth, frameHeight);
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, frameWidth, frameHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        CCLog("SdlRenderBackend: cannot create a %dx%d software surface: %s", frameWidth, frameHeight, SDL_GetError());
        return false;
    }
    if (m_surface)
        SDL_FreeSurface(m_surface);
    m_surface = surface;
    m_viewport = SDL_Rect{0, 0, 0, 0};
    applySoftwareViewport();
    return true;
}

SDL_Rect SdlRenderBackend::currentViewport() const
{
    const CCRect r = CCEGLView::letterbox(CCSize(static_cast<float>(frameWidth()), static_cast<float>(frameHeight())),
                                          m_pictureShape);
    return SDL_Rect{static_cast<int>(r.origin.x), static_cast<int>(r.origin.y), static_cast<int>(r.size.width),
                    static_cast<int>(r.size.height)};
}

void SdlRenderBackend::applySoftwareViewport()
{
    const SDL_Rect viewport = currentViewport();
    if (SDL_RectEquals(&viewport, &m_viewport))
        return;
    m_viewport = viewport;
    // The rasterizer draws only inside its target, so the bars are painted once here.
    if (viewport.w < m_surface->w || viewport.h < m_surface->h)
        SDL_FillRect(m_surface, nullptr, 0xFF000000u);
    auto* pixels = static_cast<uint32_t*>(m_surface->pixels);
    const int pitch = m_surface->pitch / 4;
    m_rasterizer.setTarget(pixels + static_cast<size_t>(viewport.y) * pitch + viewport.x, viewport.w, viewport.h,
                           pitch);
}

bool SdlRenderBackend::resize(int frameWidth, int frameHeight)
{
    if (m_renderer)
        return true; // the window's renderer follows the window by itself
    if (m_window) {
        // A software window: the frame follows the window's size.
        SDL_GetWindowSize(m_window, &frameWidth, &frameHeight);
        return makeFrameSurface(frameWidth, frameHeight);
    }
    return makeFrameSurface(frameWidth, frameHeight);
}

int SdlRenderBackend::frameWidth() const
{
    int w = 0, h = 0;
    if (m_surface)
        return m_surface->w;
    if (m_renderer)
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return w;
}

int SdlRenderBackend::frameHeight() const
{
    int w = 0, h = 0;
    if (m_surface)
        return m_surface->h;
    if (m_renderer)
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return h;
}

size_t SdlRenderBackend::cachedCopyBytes() const
{
    size_t bytes = 0;
    for (const Upload* upload : m_uploads)
        bytes += upload->soft.cachedBytes();
    return bytes;
}

void SdlRenderBackend::applyStretch()
{
    // Exact fit: x and y are stretched separately, so the whole design area fills the viewport.
    float sx = 1.0f, sy = 1.0f;
    if (m_designSize.width > 0 && m_designSize.height > 0) {
        sx = static_cast<float>(m_viewport.w) / m_designSize.width;
        sy = static_cast<float>(m_viewport.h) / m_designSize.height;
    }
    SDL_RenderSetScale(m_renderer, sx, sy);
}

void SdlRenderBackend::beginFrame(const ccColor4B& clear)
{
    drawCallsThisFrame = 0;
    ++m_framesBegun;
    resetMatrix();
    if (!m_renderer) {
        if (m_window && m_surface) {
            int w = 0, h = 0;
            SDL_GetWindowSize(m_window, &w, &h);
            if (w != m_surface->w || h != m_surface->h)
                makeFrameSurface(w, h);
        }
        if (m_surface)
            applySoftwareViewport();
        m_rasterizer.setDesignSize(m_designSize.width, m_designSize.height);
        dropCopiesOfOldScale();
        m_rasterizer.beginFrame((static_cast<uint32_t>(clear.a) << 24) | (static_cast<uint32_t>(clear.r) << 16) |
                                (static_cast<uint32_t>(clear.g) << 8) | clear.b);
        return;
    }
    // The viewport is given in pixels while the scale is 1; SDL keeps it so once the scale changes.
    SDL_RenderSetScale(m_renderer, 1.0f, 1.0f);
    SDL_RenderSetViewport(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255); // the bars
    SDL_RenderClear(m_renderer);
    m_viewport = currentViewport();
    SDL_RenderSetViewport(m_renderer, &m_viewport);
    if (clear.r != 0 || clear.g != 0 || clear.b != 0 || clear.a != 255) {
        SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderFillRect(m_renderer, nullptr);
    }
    applyStretch();
}

SdlRenderBackend::Upload* SdlRenderBackend::uploadFor(CCTexture2D* texture)
{
    CCImage* image = texture->getImage();
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0)
        return nullptr;
    auto* upload = static_cast<Upload*>(texture->m_backendHandle);
    if (upload && texture->m_backendOwner != this) {
        // Uploaded by another renderer (an earlier view): let that one drop its copy.
        if (texture->m_backendRelease)
            texture->m_backendRelease(upload);
        texture->m_backendHandle = nullptr;
        texture->m_backendOwner = nullptr;
        texture->m_backendRelease = nullptr;
        upload = nullptr;
    }
    if (!upload) {
        upload = new Upload();
        upload->owner = this;
        upload->texture = texture;
        m_uploads.insert(upload);
        texture->m_backendHandle = upload;
        texture->m_backendOwner = this;
        texture->m_backendRelease = &SdlRenderBackend::releaseUpload;
        texture->m_uploadedRevision = 0;
    }
    return upload;
}

SoftTexture* SdlRenderBackend::softTextureFor(CCTexture2D* texture)
{
    Upload* upload = uploadFor(texture);
    if (!upload)
        return nullptr;
    if (texture->m_uploadedRevision != texture->getRevision()) {
        CCImage* image = texture->getImage();
        upload->soft.load(image->getData().data(), image->getWidth(), image->getHeight());
        texture->m_uploadedRevision = texture->getRevision();
    }
    return &upload->soft;
}

SDL_Texture* SdlRenderBackend::textureFor(CCTexture2D* texture)
{
    Upload* upload = uploadFor(texture);
    if (!upload)
        return nullptr;
    if (upload->sdlTexture && texture->m_uploadedRevision == texture->getRevision())
        return upload->sdlTexture;

    CCImage* image = texture->getImage();
    const int w = image->getWidth();
    const int h = image->getHeight();
    if (upload->sdlTexture && (upload->width != w || upload->height != h)) {
        SDL_DestroyTexture(upload->sdlTexture);
        upload->sdlTexture = nullptr;
    }
    if (!upload->sdlTexture) {
        upload->sdlTexture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        upload->width = w;
        upload->height = h;
        if (!upload->sdlTexture) {
            CCLog("SdlRenderBackend: cannot upload %dx%d texture %s: %s", w, h, texture->getPath().c_str(),
                  SDL_GetError());
            return nullptr;
        }
    }
    SDL_UpdateTexture(upload->sdlTexture, nullptr, image->getData().data(), w * 4);
    texture->m_uploadedRevision = texture->getRevision();
    return upload->sdlTexture;
}

void SdlRenderBackend::drawTriangles(CCTexture2D* texture, const ccRenderVertex* vertices, int count,
                                     ccRenderBlend blend)
{
    if (!vertices || count < 3)
        return;
    if (!m_renderer) {
        if (!m_surface)
            return;
        SoftTexture* soft = nullptr;
        if (texture) {
            soft = softTextureFor(texture);
            if (!soft)
                return;
        }
        m_rasterizer.drawTriangles(soft, vertices, count, blend);
        ++drawCallsThisFrame;
        return;
    }
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = textureFor(texture);
        if (!sdlTexture)
            return;
    }
    // Textures hold straight alpha, which SDL's blend and add modes expect.
    const SDL_BlendMode mode = blend == ccRenderBlend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (sdlTexture)
        SDL_SetTextureBlendMode(sdlTexture, mode);
    else
        SDL_SetRenderDrawBlendMode(m_renderer, mode);

    const int used = count - count % 3;
    const float designHeight = m_designSize.height > 0 ? m_designSize.height : static_cast<float>(frameHeight());
    m_scratch.resize(static_cast<size_t>(used));
    for (int i = 0; i < used; ++i) {
        const ccRenderVertex& v = vertices[i];
        SDL_Vertex& out = m_scratch[static_cast<size_t>(i)];
        out.position.x = v.x;
        out.position.y = designHeight - v.y; // design y grows upward, SDL's downward
        out.color = SDL_Color{v.r, v.g, v.b, v.a};
        out.tex_coord.x = v.u;
        out.tex_coord.y = v.v;
    }
    SDL_RenderGeometry(m_renderer, sdlTexture, m_scratch.data(), used, nullptr, 0);
    ++drawCallsThisFrame;
}

void SdlRenderBackend::prepareTriangles(CCTexture2D* texture, const ccRenderVertex* vertices, int count,
                                        ccPrepareTime when)
{
    if (!texture || (!m_window && m_framesBegun == 0))
        return;
    if (m_renderer) {
        textureFor(texture);
        return;
    }
    SoftTexture* soft = softTextureFor(texture);
    if (!soft)
        return;
    m_rasterizer.setDesignSize(m_designSize.width, m_designSize.height);
    // Prepared for a new scale before the first frame at it: the old scale's copies go first.
    dropCopiesOfOldScale();
    m_rasterizer.prepareTriangles(soft, vertices, count, when);
}

void SdlRenderBackend::dropCopiesOfOldScale()
{
    if (!m_rasterizer.takeScaleChange())
        return;
    for (Upload* upload : m_uploads)
        upload->soft.dropScaledCopies();
}

void SdlRenderBackend::presentSoftwareFrame()
{
    SDL_Surface* target = SDL_GetWindowSurface(m_window);
    if (!target) {
        CCLog("SdlRenderBackend: the window has no surface: %s", SDL_GetError());
        return;
    }
    SDL_SetSurfaceBlendMode(m_surface, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(m_surface, nullptr, target, nullptr);
    SDL_UpdateWindowSurface(m_window);
}

void SdlRenderBackend::endFrame()
{
    if (!m_renderer) {
        m_rasterizer.endFrame();
        if (!m_window || !m_surface)
            return;
        if (m_captureNext) {
            m_captureNext = false;
            if (m_captured)
                SDL_FreeSurface(m_captured);
            m_captured = SDL_DuplicateSurface(m_surface);
        }
        presentSoftwareFrame();
        return;
    }
    SDL_RenderFlush(m_renderer);
    if (!m_window)
        return;
    if (m_captureNext) {
        m_captureNext = false;
        if (m_captured)
            SDL_FreeSurface(m_captured);
        const int w = frameWidth(), h = frameHeight();
        m_captured = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        // The whole window, bars and all: SDL reads only the viewport otherwise.
        SDL_RenderSetScale(m_renderer, 1.0f, 1.0f);
        SDL_RenderSetViewport(m_renderer, nullptr);
        if (m_captured && SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, m_captured->pixels,
                                               m_captured->pitch) != 0) {
            CCLog("SdlRenderBackend: cannot read the frame back: %s", SDL_GetError());
            SDL_FreeSurface(m_captured);
            m_captured = nullptr;
        }
    }
    SDL_RenderPresent(m_renderer);
}

namespace {

// A stream SDL_image writes the PNG into, kept in memory: writing the file then stays in our
// hands, with every error of it, including the one that only the close reports (a full disk).
struct PngBytes {
    std::vector<unsigned char> bytes;
    size_t position = 0;
};

Sint64 SDLCALL pngBytesSize(SDL_RWops* rw)
{
    return static_cast<Sint64>(static_cast<PngBytes*>(rw->hidden.unknown.data1)->bytes.size());
}

Sint64 SDLCALL pngBytesSeek(SDL_RWops* rw, Sint64 offset, int whence)
{
    auto* png = static_cast<PngBytes*>(rw->hidden.unknown.data1);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(png->position)
                                                : static_cast<Sint64>(png->bytes.size());
    if (base + offset < 0)
        return SDL_SetError("seek before the start");
    png->position = static_cast<size_t>(base + offset);
    return static_cast<Sint64>(png->position);
}

size_t SDLCALL pngBytesRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t SDLCALL pngBytesWrite(SDL_RWops* rw, const void* data, size_t size, size_t count)
{
    auto* png = static_cast<PngBytes*>(rw->hidden.unknown.data1);
    const size_t length = size * count;
    if (png->bytes.size() < png->position + length)
        png->bytes.resize(png->position + length);
    std::memcpy(png->bytes.data() + png->position, data, length);
    png->position += length;
    return count;
}

int SDLCALL pngBytesClose(SDL_RWops* rw)
{
    SDL_FreeRW(rw);
    return 0;
}

// The PNG of a surface in memory; false with SDL_image's reason.
bool encodePng(SDL_Surface* surface, std::vector<unsigned char>& out, std::string& error)
{
    PngBytes png;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &png;
    rw->size = pngBytesSize;
    rw->seek = pngBytesSeek;
    rw->read = pngBytesRead;
    rw->write = pngBytesWrite;
    rw->close = pngBytesClose;
    const bool encoded = IMG_SavePNG_RW(surface, rw, 1) == 0;
    if (!encoded) {
        error = IMG_GetError();
        return false;
    }
    out = std::move(png.bytes);
    return true;
}

// Writes the bytes to path; false with the system's reason when the open, a write or the close
// fails. A regular file left half written is removed: half a picture is no picture.
bool writeWholeFile(const char* path, const std::vector<unsigned char>& bytes, std::string& error)
{
    FILE* file = std::fopen(path, "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    int failure = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fflush(file) != 0)
        failure = errno != 0 ? errno : EIO;
    struct stat info {};
    const bool regular = ::fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
    if (std::fclose(file) != 0 && failure == 0)
        failure = errno != 0 ? errno : EIO;
    if (failure == 0)
        return true;
    error = std::strerror(failure);
    if (regular)
        std::remove(path);
    return false;
}

} // namespace

bool SdlRenderBackend::saveFrameToPNG(const char* path)
{
    m_saveError.clear();
    SDL_Surface* source = m_window ? m_captured : m_surface;
    if (!path) {
        m_saveError = "no file name";
        return false;
    }
    if (!source) {
        m_saveError = "no frame to save";
        return false;
    }
    std::vector<unsigned char> png;
    errno = 0;
    return encodePng(source, png, m_saveError) && writeWholeFile(path, png, m_saveError);
}

bool SdlRenderBackend::readFrame(std::vector<uint8_t>& rgba, int& width, int& height)
{
    SDL_Surface* source = m_window ? m_captured : m_surface;
    if (!source)
        return false;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (!converted) {
        CCLog("SdlRenderBackend: cannot read the frame: %s", SDL_GetError());
        return false;
    }
    width = converted->w;
    height = converted->h;
    const size_t row = static_cast<size_t>(width) * 4;
    rgba.clear();
    rgba.reserve(row * static_cast<size_t>(height));
    SDL_LockSurface(converted);
    const auto* pixels = static_cast<const uint8_t*>(converted->pixels);
    for (int y = 0; y < height; ++y) {
        const uint8_t* line = pixels + static_cast<size_t>(y) * static_cast<size_t>(converted->pitch);
        rgba.insert(rgba.end(), line, line + row);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

void SdlRenderBackend::releaseUpload(void* handle)
{
    auto* upload = static_cast<Upload*>(handle);
    if (upload && upload->owner)
        upload->owner->dropUpload(upload);
}

void SdlRenderBackend::dropUpload(Upload* upload)
{
    m_uploads.erase(upload);
    m_rasterizer.forget(&upload->soft);
    if (upload->sdlTexture)
        SDL_DestroyTexture(upload->sdlTexture);
    CCTexture2D* texture = upload->texture;
    if (texture && texture->m_backendHandle == upload) {
        texture->m_backendHandle = nullptr;
        texture->m_backendOwner = nullptr;
        texture->m_backendRelease = nullptr;
        texture->m_uploadedRevision = 0;
    }
    delete upload;
}

void SdlRenderBackend::dropAllUploads()
{
    while (!m_uploads.empty())
        dropUpload(*m_uploads.begin());
}

} // namespace cocos2d

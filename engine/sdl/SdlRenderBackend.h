#pragma once
#include <SDL.h>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>
#include "CCRenderBackend.h"
#include "SoftwareRasterizer.h"

namespace cocos2d {

// Draws the scene into a window or, headless, into a surface of the frame size. A window gets an
// accelerated SDL renderer where a real GPU driver works (SDL_RenderGeometry); headless runs and
// windows without one draw with the engine's own software rasterizer into an ARGB8888 surface.
// FIVETIGERS_RENDERER=software or =accelerated forces either for a window. Design points (y up)
// are stretched separately in x and y to the viewport: the whole frame, or, when the frame's shape
// differs from the picture's, the picture's shape centred in it between black bars.
class SdlRenderBackend final : public CCRenderBackend {
public:
    // Null (with a log line) when no software surface can be made.
    static std::unique_ptr<SdlRenderBackend> createHeadless(int frameWidth, int frameHeight);
    // Tries an accelerated renderer, then the software one. Null (with a log line) when neither works.
    static std::unique_ptr<SdlRenderBackend> createForWindow(SDL_Window* window);
    enum class Choice { Automatic, Software, Accelerated };
    // FIVETIGERS_RENDERER: "software", "accelerated" (or "gpu"), anything else automatic.
    static Choice choiceFromEnvironment();
    static std::unique_ptr<SdlRenderBackend> createForWindow(SDL_Window* window, Choice choice);
    // Whether devDir holds a GPU's device node (DRM's dri/renderD* or dri/card*, NVIDIA's nvidiactl):
    // without one the automatic choice draws in software without trying a GPU renderer.
    static bool hasGpuDevice(const char* devDir = "/dev");
    ~SdlRenderBackend() override;

    void beginFrame(const ccColor4B& clear) override;
    void drawTriangles(CCTexture2D* texture, const ccRenderVertex* vertices, int count, ccRenderBlend blend) override;
    void endFrame() override;
    // Uploads the texture and, in software, makes the copy resampled to the quad's scale, now or a
    // share at the end of each frame that follows. Only a backend that draws frames does it: a
    // window, or a headless one once it has drawn a frame (a headless run that never draws does not
    // pay for drawing).
    void prepareTriangles(CCTexture2D* texture, const ccRenderVertex* vertices, int count, ccPrepareTime when) override;
    // Headless: the surface as it stands. Windowed: the frame captured by the last captureNextFrame.
    // On failure, saveError says why (nothing is logged).
    bool saveFrameToPNG(const char* path) override;
    const std::string& saveError() const { return m_saveError; }
    bool readFrame(std::vector<uint8_t>& rgba, int& width, int& height) override;
    int frameWidth() const override;
    int frameHeight() const override;

    // Headless: a new surface of this size. Windowed: follows the window, whose size the caller has
    // already changed. Uploaded textures stay; in software, their resampled copies go once the
    // picture's scale has changed (see cachedCopyBytes).
    bool resize(int frameWidth, int frameHeight);
    // The shape the picture keeps (the frame the game started with); empty: the whole frame.
    void setPictureShape(const CCSize& shape) { m_pictureShape = shape; }
    // Windowed: the next endFrame reads the frame back before presenting it.
    void captureNextFrame() { m_captureNext = true; }
    bool isHeadless() const { return m_window == nullptr; }
    bool isAccelerated() const { return m_accelerated; }
    size_t uploadedTextureCount() const { return m_uploads.size(); }
    // Software drawing: bytes held in resampled copies of textures. They go with their textures,
    // and all of them when the picture's scale (frame pixels per design point) changes: they are
    // for the old one, which nothing draws at any more.
    size_t cachedCopyBytes() const;
    // Resampled copies made since start (a steady scene stops making them).
    uint64_t scaledCopiesMade() const { return m_rasterizer.scaledCopiesMade(); }
    // Copies prepared to be made over the next frames that are not whole yet.
    size_t queuedCopies() const { return m_rasterizer.queuedCopies(); }

private:
    struct Upload;
    SdlRenderBackend() = default;
    Upload* uploadFor(CCTexture2D* texture);
    SDL_Texture* textureFor(CCTexture2D* texture);
    SoftTexture* softTextureFor(CCTexture2D* texture);
    bool makeFrameSurface(int frameWidth, int frameHeight);
    void presentSoftwareFrame();
    void dropUpload(Upload* upload);
    void dropAllUploads();
    // In software: lets every resampled copy go once the picture's scale is not theirs any more.
    void dropCopiesOfOldScale();
    SDL_Rect currentViewport() const;
    void applySoftwareViewport();
    void applyStretch();
    static void releaseUpload(void* handle);

    SDL_Window* m_window = nullptr;     // not owned
    SDL_Surface* m_surface = nullptr;   // headless target, owned
    SDL_Renderer* m_renderer = nullptr; // accelerated windows only
    SoftwareRasterizer m_rasterizer;    // headless and software windows
    SDL_Surface* m_captured = nullptr;  // windowed read-back
    bool m_captureNext = false;
    bool m_accelerated = false;
    CCSize m_pictureShape;
    SDL_Rect m_viewport{0, 0, 0, 0}; // where the picture is drawn (pixels, y down)
    uint64_t m_framesBegun = 0;
    std::unordered_set<Upload*> m_uploads;
    std::vector<SDL_Vertex> m_scratch;
    std::string m_saveError;
};

} // namespace cocos2d

#pragma once
#include <cstdint>
#include <vector>
#include "CCRenderBackend.h"

namespace cocos2d {

// Premultiplied ARGB pixels with what the blitter needs to skip work: per row, the columns
// outside which everything is transparent, and runs that are fully opaque (copied) or not.
struct SoftImage {
    struct Run {
        int start, end; // columns [start, end)
        bool opaque;
    };
    int width = 0, height = 0;
    bool opaque = false; // every pixel fully opaque: drawn without blending
    std::vector<uint32_t> pixels;
    std::vector<int> rowStart, rowEnd;
    std::vector<Run> runs;     // the non-transparent runs of every row, row after row
    std::vector<int> rowRuns;  // row y's runs are runs[rowRuns[y]] .. runs[rowRuns[y + 1]]

    void analyse();
};

// A texture as the rasterizer reads it, with copies resampled to the scales it is drawn at.
// Owned by the backend's upload record, so it dies with the texture.
struct SoftTexture {
    struct Scaled {
        float scaleU = 1, scaleV = 1; // frame pixels per texel along the texture's x and y
        SoftImage image;
        uint64_t lastUsedFrame = 0;
    };
    // At most this many scaled copies per texture: a texture shown at many scales at once (or at
    // a scale that changes every frame) is drawn by sampling instead.
    static constexpr size_t kMaxScaledCopies = 3;
    // A copy used within this many frames is never dropped for another scale: trading copies back
    // and forth would resample a whole atlas every frame, far dearer than sampling the odd quad.
    static constexpr uint64_t kEvictAfterFrames = 60;

    SoftImage image;
    std::vector<Scaled> scaled;
    // Scales seen once are remembered (a few); a copy is made only when a later frame asks for one
    // again, so a scale that changes every frame never makes copies.
    struct Pending {
        float scaleU, scaleV;
        uint64_t frame;
    };
    static constexpr size_t kMaxPending = 8;
    std::vector<Pending> pending;

    void load(const uint8_t* rgba, int w, int h);
    size_t cachedBytes() const;
};

// Draws the backend's triangles into a 32-bit ARGB frame buffer. Sprite quads that stay aligned
// with the frame (any flip, quarter turns) are copied texel for texel, from a resampled copy when
// scaled; everything else is rasterised triangle by triangle with bilinear sampling. Blending
// follows SDL's straight-alpha "blend" and "add" modes.
class SoftwareRasterizer final {
public:
    // The target: pitch in pixels. Design points map to the frame through scale and a y flip.
    void setTarget(uint32_t* pixels, int width, int height, int pitch);
    void setDesignSize(float width, float height);
    // The clear waits for the first draw: a first draw that covers the frame opaquely replaces it.
    void beginFrame(uint32_t clearArgb);
    void endFrame() { flushClear(); }
    // texture null: untextured (vertex colours only).
    void drawTriangles(SoftTexture* texture, const ccRenderVertex* vertices, int count, ccRenderBlend blend);
    // Scaled copies made since start: a steady scene stops making them.
    uint64_t scaledCopiesMade() const { return m_copiesMade; }

private:
    struct FramePoint {
        float x, y, u, v;
        uint32_t color; // straight ARGB
    };
    bool drawAlignedQuad(SoftTexture* texture, const FramePoint p[4], ccRenderBlend blend);
    const SoftImage* scaledCopy(SoftTexture* texture, float scaleU, float scaleV);
    void drawTriangle(SoftTexture* texture, const FramePoint& a, const FramePoint& b, const FramePoint& c,
                      ccRenderBlend blend);

    void flushClear();

    uint32_t* m_pixels = nullptr;
    bool m_clearPending = false;
    uint32_t m_clearColor = 0;
    int m_width = 0, m_height = 0, m_pitch = 0;
    float m_designW = 0, m_designH = 0;
    uint64_t m_frame = 1;
    uint64_t m_copiesMade = 0;
    std::vector<FramePoint> m_points;
};

} // namespace cocos2d

#pragma once
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>
#include "CCRenderBackend.h"

namespace cocos2d {

// Leaves new elements uninitialised: every pixel of an image or copy is written right after its
// buffer grows, and zeroing the megabytes of a battle's art first, only to overwrite them, was a
// good part of a battle's set-up.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <typename U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&)
    {}
    template <typename U>
    void construct(U* p)
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// Premultiplied ARGB pixels with what the blitter needs to skip work: per row, the columns
// outside which everything is transparent, and runs that are fully opaque (copied) or not.
struct SoftImage {
    struct Run {
        int start, end; // columns [start, end)
        bool opaque;
    };
    int width = 0, height = 0;
    bool opaque = false; // every pixel fully opaque: drawn without blending
    std::vector<uint32_t, UninitialisedAllocator<uint32_t>> pixels;
    std::vector<int> rowStart, rowEnd;
    std::vector<Run> runs;    // the non-transparent runs of every row, row after row
    std::vector<int> rowRuns; // row y's runs are runs[rowRuns[y]] .. runs[rowRuns[y + 1]]

    // Fills rowStart, rowEnd, runs, rowRuns and opaque for every row.
    void analyse();
    // The same for rows [from, to), after rows [0, from) have been analysed.
    void analyseRows(int from, int to);
};

// A texture as the rasterizer reads it, with copies resampled to the scales it is drawn at.
// Owned by the backend's upload record, so it dies with the texture.
struct SoftTexture {
    struct Scaled {
        float scaleU = 1, scaleV = 1; // frame pixels per texel along the texture's x and y
        SoftImage image;              // its rows so far: whole once image.height == rows
        int rows = 0;
        uint64_t lastUsedFrame = 0;
        bool wanted = false;           // asked for ahead of drawing
        bool wholeAtFirstDraw = false; // and to be made whole by a draw that comes first
    };
    // At most this many scaled copies per texture: a texture shown at many scales at once (or at
    // a scale that changes every frame) is drawn from the part each quad needs, resampled for it.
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
    // Lets every copy and remembered scale go (they were for a frame scale that is gone).
    void dropScaledCopies();
};

// Draws the backend's triangles into a 32-bit ARGB frame buffer. Sprite quads that stay aligned
// with the frame (any flip, quarter turns) are copied texel for texel, from a resampled copy when
// scaled; until that copy is whole (it is made a frame's share at a time, or at once or over the
// next frames when asked for ahead of drawing), from the very pixels of it the quad needs,
// resampled for that draw.
// Everything else is rasterised triangle by triangle with bilinear sampling. Blending follows
// SDL's straight-alpha "blend" and "add" modes.
class SoftwareRasterizer final {
public:
    // The target: pitch in pixels. Design points map to the frame through scale and a y flip.
    void setTarget(uint32_t* pixels, int width, int height, int pitch);
    void setDesignSize(float width, float height);
    // The clear waits for the first draw: a first draw that covers the frame opaquely replaces it.
    void beginFrame(uint32_t clearArgb);
    // Then makes more of the copies asked for ahead, with what the frame's draws left of its share.
    void endFrame();
    // texture null: untextured (vertex colours only).
    void drawTriangles(SoftTexture* texture, const ccRenderVertex* vertices, int count, ccRenderBlend blend);
    // Makes the resampled copy these triangles will be drawn from, if they are a scaled quad that
    // draws from one, ahead of their first draw (and without waiting for a second frame): now, or
    // over the frames that follow, with what each frame's draws leave of its share
    // (kCopyPixelsPerFrame), copies in the order they were asked for. A quad drawn before its copy
    // is whole draws as from any copy being made, except that a large one (more than a frame's
    // share), or one prepared to be whole by its first draw, makes all of it.
    void prepareTriangles(SoftTexture* texture, const ccRenderVertex* vertices, int count,
                          ccPrepareTime when = ccPrepareTime::Now);
    // Copies asked for ahead that are not whole yet.
    size_t queuedCopies() const { return m_queue.size(); }
    // The texture is going: nothing of it is made any more.
    void forget(const SoftTexture* texture);
    // Whether the frame's scale (frame pixels per design point) differs from the one the copies so
    // far were made for; true once per change, and the copies still asked for are forgotten then.
    bool takeScaleChange();
    // Scaled copies made since start: a steady scene stops making them.
    uint64_t scaledCopiesMade() const { return m_copiesMade; }
    // Where output pixels sample the source along one axis (see sampleTaps).
    struct SampleTap {
        int first, second;
        uint32_t weight;
    };
    // Pixels of scaled copies made in one frame; a copy larger than that is made over several
    // frames while its quads draw from the part of it they need, resampled for them.
    static constexpr int kCopyPixelsPerFrame = 64 * 1024;
    // Copies and drawn parts of them are refused past this side: such quads are sampled.
    static constexpr int kMaxCopySide = 32768;

private:
    struct FramePoint {
        float x, y, u, v;
        uint32_t color; // straight ARGB
    };
    // How an aligned quad's texels run across the frame: texel steps per frame pixel and the
    // frame pixels per texel along the texture's own axes.
    struct TexelMapping {
        float dsdx = 0, dsdy = 0, dtdx = 0, dtdy = 0;
        bool sAlongX = false; // the texture's rows run along the frame's rows
        float scaleU = 1, scaleV = 1;
    };
    // The vertices in frame pixels, in m_points; returns how many make whole triangles.
    int toFramePoints(const ccRenderVertex* vertices, int count);
    // Whether m_points hold one quad as drawQuad sends it; its corners BL, BR, TL, TR.
    bool asQuad(int used, FramePoint corners[4]) const;
    // A quad of one colour whose edges run along the frame's axes.
    static bool alignedQuad(const FramePoint p[4], bool& bottomAlongX);
    static bool texelMapping(const SoftTexture& texture, const FramePoint p[4], bool bottomAlongX, TexelMapping& m);
    bool drawAlignedQuad(SoftTexture* texture, const FramePoint p[4], ccRenderBlend blend);
    // The whole copy at that scale, or null while it is not made (yet). A wanted copy is made at
    // once; others once seen in two frames, a frame's budget at a time (or as many pixels as the
    // quad drawing it covers, drawnPixels, if more).
    const SoftImage* scaledCopy(SoftTexture* texture, float scaleU, float scaleV, bool wanted, int drawnPixels);
    // The copy at that scale, begun (with no rows yet) if it may be: a wanted one, or one seen in
    // an earlier frame too. Null when it may not (yet), or is too large to keep.
    SoftTexture::Scaled* copyAt(SoftTexture* texture, float scaleU, float scaleV, bool wanted);
    // Makes more of the copy (all of it, or what the frame allows); true once it is whole.
    bool buildCopy(const SoftTexture& texture, SoftTexture::Scaled& copy, bool all, int drawnPixels);
    // Makes the copy's next rows (at most that many); true once it is whole.
    bool growCopy(const SoftTexture& texture, SoftTexture::Scaled& copy, int rows);
    void makeQueuedCopies();
    // Pixels (originS + i, originT + j) of the copy of source at scaleU x scaleV frame pixels per
    // texel, for i below width and j in [rowFrom, rowTo), into out (row rowFrom first).
    void resampleRows(const SoftImage& source, float scaleU, float scaleV, int originS, int originT, int width,
                      int rowFrom, int rowTo, uint32_t* out);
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
    int m_copyBudget = kCopyPixelsPerFrame;
    // Copies asked for ahead, to be made over the next frames, first asked first made.
    struct Queued {
        SoftTexture* texture;
        float scaleU, scaleV;
    };
    std::vector<Queued> m_queue;
    // The frame pixels per design point the copies were made for.
    float m_copiesScaleX = 0, m_copiesScaleY = 0;
    SoftImage m_region; // the part of a copy one draw needs, while the copy is not whole
    std::vector<SampleTap> m_columnTaps, m_rowTaps;
    std::vector<uint16_t> m_across;
    std::vector<FramePoint> m_points;
};

} // namespace cocos2d

#pragma once
#include <cstdint>
#include <vector>
#include "CCGeometry.h"
#include "CCTypes.h"

namespace cocos2d {

class CCTexture2D;

struct ccRenderVertex {
    float x = 0, y = 0; // design points, y up (already transformed by the node matrix)
    GLubyte r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0; // 0..1 of the texture, v down
};

enum class ccRenderBlend { Alpha, Additive };

// When the work a first draw would do is done ahead of it: now; soon, a share per drawn frame over
// the frames that follow (a draw that comes before it is done does what it still needs, as it would
// without being prepared); or soon, and all of it by the first draw if that comes first (for what
// is shown now: the next frame finds it ready, and what is not drawn waits).
enum class ccPrepareTime { Now, Soon, ByFirstDraw };

// What nodes draw through. The windowed backend draws to the window's renderer; the headless one
// to a software surface. Both keep a model-view matrix stack in design points.
class CCRenderBackend {
public:
    virtual ~CCRenderBackend() = default;
    virtual void beginFrame(const ccColor4B& clear) = 0;
    // Triangles (3 vertices each). texture null draws untextured (vertex colours only).
    virtual void drawTriangles(CCTexture2D* texture, const ccRenderVertex* vertices, int count,
                               ccRenderBlend blend) = 0;
    virtual void endFrame() = 0; // presents (windowed)
    virtual bool saveFrameToPNG(const char* path) = 0;
    // The frame saveFrameToPNG would write, as straight RGBA rows from the top; false when there is
    // none.
    virtual bool readFrame(std::vector<uint8_t>& rgba, int& width, int& height);
    virtual int frameWidth() const = 0;
    virtual int frameHeight() const = 0;

    void setDesignSize(const CCSize& size) { m_designSize = size; }
    const CCSize& designSize() const { return m_designSize; }
    void pushMatrix(const CCAffineTransform& nodeToParent);
    void popMatrix();
    const CCAffineTransform& currentMatrix() const { return m_stack.empty() ? m_identity : m_stack.back(); }
    void resetMatrix() { m_stack.clear(); }
    // A quad from four corner points in node space: bottom-left, bottom-right, top-left, top-right.
    void drawQuad(CCTexture2D* texture, const CCPoint corners[4], const float uv[8], const ccColor4B& color,
                  ccRenderBlend blend);
    // Does, outside any frame, the work the first draw of this quad would do (the texture's upload,
    // a copy resampled to the quad's scale), so the frame that first shows it does not pay: all of
    // it now, or the upload now and the copy soon. The quad is given as drawQuad takes it, placed
    // by its node-to-world matrix.
    void prepareQuad(CCTexture2D* texture, const CCAffineTransform& nodeToWorld, const CCPoint corners[4],
                     const float uv[8], ccPrepareTime when = ccPrepareTime::Now);
    // The backend's part of prepareQuad, with the triangles drawQuad would send. Nothing by default.
    virtual void prepareTriangles(CCTexture2D* texture, const ccRenderVertex* vertices, int count, ccPrepareTime when);

    unsigned int drawCallsThisFrame = 0;

protected:
    CCSize m_designSize;
    std::vector<CCAffineTransform> m_stack;
    CCAffineTransform m_identity;
};

// The backend of the shared view, or null when nothing can draw.
CCRenderBackend* ccCurrentRenderBackend();

} // namespace cocos2d

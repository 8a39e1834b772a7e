/*
 * Keeps a stack of node-to-world transforms and turns quads into triangle lists. pushMatrix
 * multiplies a node's local transform onto the current top. drawQuad maps four corners through
 * that top and hands six vertices to drawTriangles. prepareQuad does the same with an explicit
 * matrix and opaque white, passing the result to prepareTriangles, which does nothing here. Each
 * push has to be paired with a pop around a node's drawing.
 */
#include "CCRenderBackend.h"

#include "CCEGLView.h"

namespace cocos2d {

bool CCRenderBackend::readFrame(std::vector<uint8_t>&, int&, int&) { return false; }

void CCRenderBackend::pushMatrix(const CCAffineTransform& nodeToParent)
{
    // The stack holds node-to-world matrices, so a draw needs only the top.
    m_stack.push_back(CCAffineTransformConcat(nodeToParent, currentMatrix()));
}

void CCRenderBackend::popMatrix()
{
    // An unmatched pop is ignored rather than underflowing the stack.
    if (!m_stack.empty())
        m_stack.pop_back();
}

namespace {

// Bottom-left, bottom-right, top-left, top-right: two triangles sharing the diagonal.
void quadTriangles(const CCAffineTransform& m, const CCPoint corners[4], const float uv[8], const ccColor4B& color,
                   ccRenderVertex triangles[6])
{
    ccRenderVertex v[4];
    for (int i = 0; i < 4; ++i) {
        const CCPoint p = CCPointApplyAffineTransform(corners[i], m);
        v[i].x = p.x;
        v[i].y = p.y;
        v[i].r = color.r;
        v[i].g = color.g;
        v[i].b = color.b;
        v[i].a = color.a;
        // Without uv the vertices' texture coordinates are not written.
        if (uv) {
            v[i].u = uv[2 * i];
            v[i].v = uv[2 * i + 1];
        }
    }
    // Two triangles, (0,1,2) = bottom-left, bottom-right, top-left and (2,1,3) = top-left,
    // bottom-right, top-right, so both share the bottom-right to top-left diagonal.
    const int order[6] = {0, 1, 2, 2, 1, 3};
    for (int i = 0; i < 6; ++i)
        triangles[i] = v[order[i]];
}

} // namespace

void CCRenderBackend::drawQuad(CCTexture2D* texture, const CCPoint corners[4], const float uv[8],
                               const ccColor4B& color, ccRenderBlend blend)
{
    ccRenderVertex triangles[6];
    quadTriangles(currentMatrix(), corners, uv, color, triangles);
    drawTriangles(texture, triangles, 6, blend);
}

void CCRenderBackend::prepareQuad(CCTexture2D* texture, const CCAffineTransform& nodeToWorld, const CCPoint corners[4],
                                  const float uv[8], ccPrepareTime when)
{
    ccRenderVertex triangles[6];
    quadTriangles(nodeToWorld, corners, uv, ccColor4B{255, 255, 255, 255}, triangles);
    prepareTriangles(texture, triangles, 6, when);
}

void CCRenderBackend::prepareTriangles(CCTexture2D*, const ccRenderVertex*, int, ccPrepareTime) {}

CCRenderBackend* ccCurrentRenderBackend() { return CCEGLView::sharedOpenGLView()->getRenderBackend(); }

} // namespace cocos2d

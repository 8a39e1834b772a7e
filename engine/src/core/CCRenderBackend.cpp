#include "CCRenderBackend.h"

#include "CCEGLView.h"

namespace cocos2d {

void CCRenderBackend::pushMatrix(const CCAffineTransform& nodeToParent)
{
    // The stack holds node-to-world matrices, so a draw needs only the top.
    m_stack.push_back(CCAffineTransformConcat(nodeToParent, currentMatrix()));
}

void CCRenderBackend::popMatrix()
{
    if (!m_stack.empty())
        m_stack.pop_back();
}

void CCRenderBackend::drawQuad(CCTexture2D* texture, const CCPoint corners[4], const float uv[8], const ccColor4B& color,
                               ccRenderBlend blend)
{
    const CCAffineTransform& m = currentMatrix();
    ccRenderVertex v[4];
    for (int i = 0; i < 4; ++i) {
        const CCPoint p = CCPointApplyAffineTransform(corners[i], m);
        v[i].x = p.x;
        v[i].y = p.y;
        v[i].r = color.r;
        v[i].g = color.g;
        v[i].b = color.b;
        v[i].a = color.a;
        if (uv) {
            v[i].u = uv[2 * i];
            v[i].v = uv[2 * i + 1];
        }
    }
    // Bottom-left, bottom-right, top-left, top-right: two triangles sharing the diagonal.
    const ccRenderVertex triangles[6] = {v[0], v[1], v[2], v[2], v[1], v[3]};
    drawTriangles(texture, triangles, 6, blend);
}

CCRenderBackend* ccCurrentRenderBackend() { return CCEGLView::sharedOpenGLView()->getRenderBackend(); }

} // namespace cocos2d

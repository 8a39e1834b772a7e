#include "RenderTestSupport.h"

#include <cstdlib>

using namespace cocos2d;

ccColor4B rgba(int r, int g, int b, int a)
{
    return ccc4(static_cast<GLubyte>(r), static_cast<GLubyte>(g), static_cast<GLubyte>(b), static_cast<GLubyte>(a));
}

::testing::AssertionResult colorNear(const ccColor4B& actual, const ccColor4B& expected, int tolerance)
{
    const int d[4] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b, actual.a - expected.a};
    for (int v : d) {
        if (std::abs(v) > tolerance) {
            return ::testing::AssertionFailure()
                   << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << "," << int(actual.a)
                   << ") expected (" << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ","
                   << int(expected.a) << ") within " << tolerance;
        }
    }
    return ::testing::AssertionSuccess();
}

void RenderFixture::SetUp()
{
    // The engine's own tests count what the texture cache decodes and keeps: a fresh cache each.
    keepDecodedImages = false;
    EngineFixture::SetUp();
    CCLogSetSink([this](const std::string& line) { m_log.push_back(line); });
    scene = CCScene::create();
    CCDirector::sharedDirector()->runWithScene(scene);
}

void RenderFixture::TearDown()
{
    CCLogSetSink(nullptr);
    EngineFixture::TearDown();
}

std::string RenderFixture::writePng(const std::string& name, int w, int h,
                                    const std::function<ccColor4B(int x, int y)>& pixel)
{
    std::vector<uint8_t> data(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            ccColor4B c = pixel(x, y);
            uint8_t* p = &data[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    CCImage* image = new CCImage();
    EXPECT_TRUE(image->initWithRawData(data.data(), w, h));
    const std::string path = dataDir() + "/" + name;
    EXPECT_TRUE(image->saveToFile(path.c_str())) << path;
    image->release();
    return path;
}

std::string RenderFixture::writeSolidPng(const std::string& name, int w, int h, ccColor4B color)
{
    return writePng(name, w, h, [color](int, int) { return color; });
}

void RenderFixture::renderFrame()
{
    ASSERT_TRUE(CCEGLView::sharedOpenGLView()->readFrame(m_frame, renderedWidth, renderedHeight));
}

ccColor4B RenderFixture::atPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= renderedWidth || y >= renderedHeight) {
        ADD_FAILURE() << "pixel (" << x << "," << y << ") outside the " << renderedWidth << "x" << renderedHeight
                      << " frame";
        return ccColor4B();
    }
    const uint8_t* p = &m_frame[(static_cast<size_t>(y) * renderedWidth + x) * 4];
    return ccc4(p[0], p[1], p[2], p[3]);
}

ccColor4B RenderFixture::atDesign(float x, float y) const
{
    const float sx = static_cast<float>(frameW) / designW;
    const float sy = static_cast<float>(frameH) / designH;
    return atPixel(static_cast<int>(x * sx), static_cast<int>((designH - y) * sy));
}

int RenderFixture::logLinesContaining(const std::string& text) const
{
    int n = 0;
    for (const std::string& line : m_log)
        n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

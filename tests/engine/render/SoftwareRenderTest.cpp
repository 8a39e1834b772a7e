// The headless (software) frame against a reference drawn the slow, obvious way from the same
// draw calls: every pixel centre mapped back into each quad and sampled there. Also checks that
// the rasterizer's resampled copies stay bounded and go with their textures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "CCRenderBackend.h"
#include "RenderTestSupport.h"
#include "ScopedEnv.h"
#include "SdlRenderBackend.h"

using namespace cocos2d;

namespace {

// One draw call as the scene issued it.
struct RecordedDraw {
    CCTexture2D* texture = nullptr;
    std::vector<ccRenderVertex> vertices;
    ccRenderBlend blend = ccRenderBlend::Alpha;
};

// Keeps the scene's draw calls instead of drawing them.
class RecordingBackend final : public CCRenderBackend {
public:
    RecordingBackend(int w, int h) : m_w(w), m_h(h) {}
    void beginFrame(const ccColor4B&) override { draws.clear(); }
    void drawTriangles(CCTexture2D* texture, const ccRenderVertex* vertices, int count, ccRenderBlend blend) override
    {
        draws.push_back(RecordedDraw{texture, std::vector<ccRenderVertex>(vertices, vertices + count), blend});
    }
    void endFrame() override {}
    bool saveFrameToPNG(const char*) override { return false; }
    int frameWidth() const override { return m_w; }
    int frameHeight() const override { return m_h; }

    std::vector<RecordedDraw> draws;

private:
    int m_w, m_h;
};

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// The reference: for each pixel centre and each quad, the quad's own coordinates (a, b) are
// solved for, the texture is sampled there (texel for texel when the quad shows one texel per
// pixel along the frame's axes, bilinear on premultiplied texels otherwise), tinted and blended
// in floating point as SDL's straight-alpha blend and add modes define.
class ReferenceRenderer final {
public:
    ReferenceRenderer(int w, int h, float designW, float designH)
        : m_w(w), m_h(h), m_sx(w / designW), m_sy(h / designH), m_designH(designH), m_pixels(static_cast<size_t>(w) * h)
    {}

    void draw(const RecordedDraw& draw)
    {
        ASSERT_EQ(draw.vertices.size(), 6u) << "the reference draws sprite quads only";
        const ccRenderVertex &bl = draw.vertices[0], &br = draw.vertices[1], &tl = draw.vertices[2];
        const double x0 = bl.x * m_sx, y0 = (m_designH - bl.y) * m_sy;
        const double ax = br.x * m_sx - x0, ay = (m_designH - br.y) * m_sy - y0;
        const double bx = tl.x * m_sx - x0, by = (m_designH - tl.y) * m_sy - y0;
        const double det = ax * by - ay * bx;
        ASSERT_NE(det, 0.0);
        const CCImage* image = draw.texture ? draw.texture->getImage() : nullptr;
        const int tw = image ? image->getWidth() : 1, th = image ? image->getHeight() : 1;
        // d(texel)/d(pixel): one texel per pixel along the frame's axes means a plain copy.
        const double dudA = (br.u - bl.u) * tw, dvdA = (br.v - bl.v) * th;
        const double dudB = (tl.u - bl.u) * tw, dvdB = (tl.v - bl.v) * th;
        const double dadx = by / det, dady = -bx / det, dbdx = -ay / det, dbdy = ax / det;
        const double dudx = dudA * dadx + dudB * dbdx, dudy = dudA * dady + dudB * dbdy;
        const double dvdx = dvdA * dadx + dvdB * dbdx, dvdy = dvdA * dady + dvdB * dbdy;
        auto unit = [](double d) { return std::fabs(std::fabs(d) - 1.0) < 1e-3; };
        auto zero = [](double d) { return std::fabs(d) < 1e-3; };
        const bool texelForTexel = (unit(dudx) && zero(dudy) && zero(dvdx) && unit(dvdy)) ||
                                   (zero(dudx) && unit(dudy) && unit(dvdx) && zero(dvdy));
        const Rgba tint{bl.r / 255.0, bl.g / 255.0, bl.b / 255.0, bl.a / 255.0};

        for (int y = 0; y < m_h; ++y) {
            for (int x = 0; x < m_w; ++x) {
                const double px = x + 0.5 - x0, py = y + 0.5 - y0;
                const double a = (px * by - py * bx) / det, b = (ax * py - ay * px) / det;
                if (a < 0 || a >= 1 || b < 0 || b >= 1)
                    continue;
                Rgba s{1, 1, 1, 1};
                if (image) {
                    const double u = (bl.u + a * (br.u - bl.u) + b * (tl.u - bl.u)) * tw;
                    const double v = (bl.v + a * (br.v - bl.v) + b * (tl.v - bl.v)) * th;
                    s = texelForTexel ? texel(*image, static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v)))
                                      : bilinear(*image, u - 0.5, v - 0.5);
                }
                s.r *= tint.r * tint.a;
                s.g *= tint.g * tint.a;
                s.b *= tint.b * tint.a;
                s.a *= tint.a;
                Rgba& d = m_pixels[static_cast<size_t>(y) * m_w + x];
                if (draw.blend == ccRenderBlend::Additive) {
                    d.r = std::min(1.0, d.r + s.r);
                    d.g = std::min(1.0, d.g + s.g);
                    d.b = std::min(1.0, d.b + s.b);
                } else {
                    d.r = s.r + d.r * (1 - s.a);
                    d.g = s.g + d.g * (1 - s.a);
                    d.b = s.b + d.b * (1 - s.a);
                    d.a = s.a + d.a * (1 - s.a);
                }
            }
        }
    }
    const Rgba& at(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_w + x]; }

private:
    // Premultiplied, edges clamped.
    static Rgba texel(const CCImage& image, int x, int y)
    {
        x = std::clamp(x, 0, image.getWidth() - 1);
        y = std::clamp(y, 0, image.getHeight() - 1);
        const uint8_t* p = &image.getData()[(static_cast<size_t>(y) * image.getWidth() + x) * 4];
        const double a = p[3] / 255.0;
        return Rgba{p[0] / 255.0 * a, p[1] / 255.0 * a, p[2] / 255.0 * a, a};
    }
    static Rgba bilinear(const CCImage& image, double u, double v)
    {
        const double fu = std::floor(u), fv = std::floor(v);
        const double wu = u - fu, wv = v - fv;
        const int iu = static_cast<int>(fu), iv = static_cast<int>(fv);
        const Rgba c00 = texel(image, iu, iv), c10 = texel(image, iu + 1, iv);
        const Rgba c01 = texel(image, iu, iv + 1), c11 = texel(image, iu + 1, iv + 1);
        auto mix = [&](double Rgba::*ch) {
            return (c00.*ch * (1 - wu) + c10.*ch * wu) * (1 - wv) + (c01.*ch * (1 - wu) + c11.*ch * wu) * wv;
        };
        return Rgba{mix(&Rgba::r), mix(&Rgba::g), mix(&Rgba::b), mix(&Rgba::a)};
    }

    int m_w, m_h;
    double m_sx, m_sy, m_designH;
    std::vector<Rgba> m_pixels;
};

class SoftwareRenderTest : public RenderFixture {
protected:
    void TearDown() override
    {
        for (CCTexture2D* texture : textures)
            texture->release();
        textures.clear();
        RenderFixture::TearDown();
    }

    // A texture with detail in every texel: neighbouring texels differ in every channel, a
    // transparent rim, a half-transparent band and an opaque middle.
    CCTexture2D* detailedTexture(int w, int h, int seed)
    {
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = static_cast<uint8_t>((x * 37 + y * 11 + seed * 50) & 255);
                p[1] = static_cast<uint8_t>(((x ^ y) & 1) ? 230 : 20);
                p[2] = static_cast<uint8_t>((x * y * 7 + seed * 90) & 255);
                const bool rim = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
                p[3] = rim ? 0 : (y < h / 3 ? 140 : 255);
            }
        }
        return makeTexture(rgba, w, h);
    }
    // A smooth opaque gradient, for the background.
    CCTexture2D* gradientTexture(int w, int h)
    {
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = static_cast<uint8_t>(40 + x * 150 / w);
                p[1] = static_cast<uint8_t>(60 + y * 120 / h);
                p[2] = static_cast<uint8_t>(90 + ((x + y) % 7) * 10);
                p[3] = 255;
            }
        return makeTexture(rgba, w, h);
    }
    CCTexture2D* makeTexture(const std::vector<uint8_t>& rgba, int w, int h)
    {
        CCImage* image = new CCImage();
        image->initWithRawData(rgba.data(), w, h);
        CCTexture2D* texture = new CCTexture2D();
        texture->initWithImage(image);
        image->release();
        textures.push_back(texture);
        return texture;
    }
    // A sprite with its bottom-left corner at a design point. Art counts two texels per point and
    // the frame has two pixels per point here, so scale 1 shows one texel per pixel.
    CCSprite* addSprite(CCTexture2D* texture, float x, float y, float scale, bool flipX = false)
    {
        CCSprite* sprite = CCSprite::createWithTexture(texture);
        sprite->setAnchorPoint(CCPoint(0, 0));
        sprite->setPosition(x, y);
        sprite->setScale(scale);
        sprite->setFlipX(flipX);
        scene->addChild(sprite);
        return sprite;
    }

    // The scene's draw calls for one frame; the view is headless again afterwards.
    std::vector<RecordedDraw> recordFrame()
    {
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        auto recorder = std::make_unique<RecordingBackend>(frameW, frameH);
        RecordingBackend* recording = recorder.get();
        view->useRenderBackend(std::move(recorder));
        view->renderFrame();
        std::vector<RecordedDraw> draws = recording->draws;
        useFrame(frameW, frameH, designW, designH);
        return draws;
    }

    // The last rendered frame, pixel by pixel.
    std::vector<ccColor4B> framePixels() const
    {
        std::vector<ccColor4B> pixels;
        pixels.reserve(static_cast<size_t>(renderedWidth) * renderedHeight);
        for (int y = 0; y < renderedHeight; ++y)
            for (int x = 0; x < renderedWidth; ++x)
                pixels.push_back(atPixel(x, y));
        return pixels;
    }

    // Pixels of the last rendered frame further than the tolerance from the reference.
    int pixelsOffReference(const ReferenceRenderer& reference, int tolerance, std::string* worst)
    {
        int off = 0, worstError = -1;
        for (int y = 0; y < renderedHeight; ++y) {
            for (int x = 0; x < renderedWidth; ++x) {
                const ccColor4B got = atPixel(x, y);
                const Rgba& want = reference.at(x, y);
                const int error = std::max({std::abs(got.r - static_cast<int>(std::lround(want.r * 255))),
                                            std::abs(got.g - static_cast<int>(std::lround(want.g * 255))),
                                            std::abs(got.b - static_cast<int>(std::lround(want.b * 255)))});
                off += error > tolerance ? 1 : 0;
                if (error > worstError) {
                    worstError = error;
                    *worst = "worst at (" + std::to_string(x) + "," + std::to_string(y) + "): off by " +
                             std::to_string(error) + ", got " + std::to_string(got.r) + "," + std::to_string(got.g) +
                             "," + std::to_string(got.b) + " want " + std::to_string(want.r * 255) + "," +
                             std::to_string(want.g * 255) + "," + std::to_string(want.b * 255);
                }
            }
        }
        return off;
    }

    std::vector<CCTexture2D*> textures;
};

TEST_F(SoftwareRenderTest, FrameMatchesTheReferenceForEveryFlipScaleAndBlend)
{
    // Background: a small gradient stretched over the whole frame (20 pixels per texel).
    addSprite(gradientTexture(48, 32), 0, 0, 20.0f);
    CCTexture2D* hero = detailedTexture(40, 56, 0);
    CCTexture2D* enemy = detailedTexture(36, 30, 1);
    // One texel per pixel, at fractions of a pixel, facing both ways.
    addSprite(hero, 20.15f, 30.15f, 1.0f);
    addSprite(hero, 60.15f, 30.15f, 1.0f, true);
    addSprite(enemy, -5.35f, 100.4f, 1.0f, true); // off the left edge
    addSprite(enemy, 470.15f, 310.15f, 1.0f);     // off the top-right corner
    CCSprite* upsideDown = addSprite(enemy, 100.15f, 30.15f, 1.0f, true);
    upsideDown->setFlipY(true);
    CCSprite* quarterTurn = addSprite(hero, 150.15f, 80.15f, 1.0f); // a quarter turn, as the animation files ask
    quarterTurn->setRotation(90);
    // Scaled up (1.5 pixels per texel) and down (0.5), facing both ways, one across the bottom edge.
    addSprite(hero, 200, 40, 1.5f);
    addSprite(hero, 250, 40, 1.5f, true);
    addSprite(enemy, 300, -10, 1.5f, true);
    addSprite(enemy, 340, 40, 0.5f, true);
    // Tinted and faded, additive, and turned by an angle no copy can follow.
    CCSprite* tinted = addSprite(enemy, 30, 150, 2.0f);
    tinted->setColor(ccc3(255, 128, 64));
    tinted->setOpacity(128);
    CCSprite* glow = addSprite(hero, 40.15f, 160.15f, 1.0f, true);
    glow->setBlendFunc(ccBlendFunc{GL_ONE, GL_ONE});
    glow->setOpacity(200);
    CCSprite* glowScaled = addSprite(enemy, 120, 150, 3.0f);
    glowScaled->setBlendFunc(ccBlendFunc{GL_ONE, GL_ONE});
    CCSprite* turned = addSprite(hero, 380, 150, 1.5f);
    turned->setRotation(30);
    // An untextured translucent layer over part of it all.
    CCLayerColor* veil = CCLayerColor::create(ccc4(0, 0, 255, 90), 100, 60);
    veil->setPosition(10, 10);
    scene->addChild(veil);

    const std::vector<RecordedDraw> draws = recordFrame();
    ASSERT_EQ(draws.size(), 16u);
    ReferenceRenderer reference(frameW, frameH, static_cast<float>(designW), static_cast<float>(designH));
    for (const RecordedDraw& draw : draws)
        reference.draw(draw);

    // The first frame samples scaled quads directly; later ones copy from resampled copies.
    for (int frame = 1; frame <= 3; ++frame) {
        renderFrame();
        ASSERT_EQ(renderedWidth, frameW);
        std::string worst;
        EXPECT_EQ(pixelsOffReference(reference, 4, &worst), 0) << "frame " << frame << ": " << worst;
    }
    if (const char* dir = std::getenv("FT_RENDER_TEST_PNG_DIR"))
        CCEGLView::sharedOpenGLView()->saveFrameToPNG((std::string(dir) + "/software-reference-scene.png").c_str());
}

// A sprite facing left used to be shrunk to design size and blown up again: every other column
// of its texels was lost. Facing left must show the same texels as facing right, mirrored.
TEST_F(SoftwareRenderTest, SpritesFacingLeftAreNotDrawnAtHalfResolution)
{
    CCTexture2D* texture = detailedTexture(40, 40, 2);
    CCSprite* sprite = addSprite(texture, 100, 100, 1.0f);
    renderFrame();
    std::vector<ccColor4B> right;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            right.push_back(atPixel(200 + x, 640 - 240 + y));
    sprite->setFlipX(true);
    renderFrame();
    int differing = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            differing +=
                colorNear(atPixel(200 + 39 - x, 640 - 240 + y), right[static_cast<size_t>(y) * 40 + x], 2) ? 0 : 1;
    EXPECT_EQ(differing, 0);
}

TEST_F(SoftwareRenderTest, ResampledCopiesStayBoundedAndGoWithTheirTextures)
{
    auto* backend = dynamic_cast<SdlRenderBackend*>(CCEGLView::sharedOpenGLView()->getRenderBackend());
    ASSERT_NE(backend, nullptr);
    CCTexture2D* texture = detailedTexture(64, 64, 3);
    // The same texture at two scales in every frame: a copy for each.
    CCSprite* sprite = addSprite(texture, 10, 10, 2.0f);
    CCSprite* other = addSprite(texture, 200, 10, 3.0f);
    for (int frame = 0; frame < 3; ++frame)
        CCEGLView::sharedOpenGLView()->renderFrame();
    const size_t bothCopies = (128u * 128u + 192u * 192u) * 4u;
    EXPECT_EQ(backend->cachedCopyBytes(), bothCopies);
    EXPECT_EQ(backend->uploadedTextureCount(), 1u);

    // A scale that changes every frame (a zoom) makes no copy at all.
    for (int frame = 0; frame < 30; ++frame) {
        sprite->setScale(2.0f + 0.02f * static_cast<float>(frame + 1));
        CCEGLView::sharedOpenGLView()->renderFrame();
    }
    EXPECT_EQ(backend->cachedCopyBytes(), bothCopies);

    // Released: its copies go with it.
    sprite->removeFromParent();
    other->removeFromParent();
    textures.clear();
    texture->release();
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(backend->uploadedTextureCount(), 0u);
    EXPECT_EQ(backend->cachedCopyBytes(), 0u);
}

TEST_F(SoftwareRenderTest, TextureShownAtMoreScalesThanItKeepsCopiesIsNotResampledEveryFrame)
{
    auto* backend = dynamic_cast<SdlRenderBackend*>(CCEGLView::sharedOpenGLView()->getRenderBackend());
    ASSERT_NE(backend, nullptr);
    CCTexture2D* texture = detailedTexture(64, 64, 3);
    // One atlas at four steady scales in every frame (heroes, bosses, shadows of either size).
    for (int i = 0; i < 4; ++i)
        addSprite(texture, 10.0f + 60.0f * static_cast<float>(i), 10, 1.5f + 0.5f * static_cast<float>(i));
    for (int frame = 0; frame < 4; ++frame)
        CCEGLView::sharedOpenGLView()->renderFrame();
    const uint64_t settled = backend->scaledCopiesMade();
    EXPECT_GE(settled, 1u);
    for (int frame = 0; frame < 100; ++frame)
        CCEGLView::sharedOpenGLView()->renderFrame();
    EXPECT_EQ(backend->scaledCopiesMade(), settled);
}

TEST_F(SoftwareRenderTest, QuadDrawnBeforeItsCopyIsWholeLooksAsItWillFromTheCopy)
{
    auto* backend = dynamic_cast<SdlRenderBackend*>(CCEGLView::sharedOpenGLView()->getRenderBackend());
    ASSERT_NE(backend, nullptr);
    // Copies far larger than a frame's share of resampling, of which a corner shows: one plain,
    // one mirrored and a quarter turn, over a scaled-up background.
    addSprite(gradientTexture(48, 32), 0, 0, 20.0f);
    addSprite(detailedTexture(300, 260, 4), -130, -100, 1.5f);
    addSprite(detailedTexture(280, 300, 5), 400, 220, 1.25f, true);
    CCSprite* turned = addSprite(detailedTexture(260, 240, 6), 400, 60, 1.75f);
    turned->setRotation(90);
    std::vector<std::vector<ccColor4B>> frames;
    std::vector<size_t> copyBytes;
    for (int frame = 0; frame < 16; ++frame) {
        renderFrame();
        frames.push_back(framePixels());
        copyBytes.push_back(backend->cachedCopyBytes());
    }
    const size_t whole = (960u * 640u + 450u * 390u + 350u * 375u + 455u * 420u) * 4u;
    ASSERT_EQ(copyBytes.back(), whole);
    // Made a part at a time, over several frames ...
    const auto firstWhole = std::find(copyBytes.begin(), copyBytes.end(), whole) - copyBytes.begin();
    EXPECT_GE(firstWhole, 5);
    EXPECT_TRUE(std::is_sorted(copyBytes.begin(), copyBytes.end()));
    // ... while every frame shows exactly what the whole copies show.
    for (size_t frame = 0; frame + 1 < frames.size(); ++frame) {
        int differing = 0;
        for (size_t i = 0; i < frames[frame].size(); ++i)
            differing += colorNear(frames[frame][i], frames.back()[i], 0) ? 0 : 1;
        EXPECT_EQ(differing, 0) << "frame " << frame;
    }
}

TEST_F(SoftwareRenderTest, PreparedSpriteIsDrawnFromItsCopyFromTheFirstFrame)
{
    auto* backend = dynamic_cast<SdlRenderBackend*>(CCEGLView::sharedOpenGLView()->getRenderBackend());
    ASSERT_NE(backend, nullptr);
    CCTexture2D* texture = detailedTexture(64, 64, 7);
    CCSprite* sprite = addSprite(texture, 30, 40, 2.5f, true);
    CCTexture2D* other = detailedTexture(64, 64, 8);

    // A headless run that has never drawn does not pay for drawing.
    sprite->prepareToDraw();
    EXPECT_EQ(backend->uploadedTextureCount(), 0u);

    renderFrame();
    const std::vector<ccColor4B> sampled = framePixels();
    const uint64_t copies = backend->scaledCopiesMade();
    // Another texture in the sprite's place, and the sprite itself: both made now, in full.
    sprite->prepareToDraw(other);
    sprite->prepareToDraw();
    EXPECT_EQ(backend->scaledCopiesMade(), copies + 2);
    EXPECT_EQ(backend->cachedCopyBytes(), 2u * 160u * 160u * 4u);
    EXPECT_EQ(backend->uploadedTextureCount(), 2u);
    renderFrame();
    EXPECT_EQ(backend->scaledCopiesMade(), copies + 2) << "drawn from the prepared copy";
    const std::vector<ccColor4B> fromCopy = framePixels();
    int differing = 0;
    for (size_t i = 0; i < fromCopy.size(); ++i)
        differing += colorNear(fromCopy[i], sampled[i], 0) ? 0 : 1;
    EXPECT_EQ(differing, 0);
    sprite->setTexture(other);
    renderFrame();
    EXPECT_EQ(backend->scaledCopiesMade(), copies + 2);
}

// Art prepared for later (a battle's, once the window has changed size) is made at the end of the
// frames that follow, within a frame's share of resampling, while nothing draws it. A quad that
// covers much of the frame, drawn before its copy is whole, makes all of it at once: resampling its
// part for the draw and again for the copy cost the frames after a resize twice over. So does any
// quad prepared to be whole by its first draw (what a battle shows when the size changes).
TEST_F(SoftwareRenderTest, CopiesPreparedSoonAreMadeOverTheNextFramesWithinTheirShare)
{
    auto* backend = dynamic_cast<SdlRenderBackend*>(CCEGLView::sharedOpenGLView()->getRenderBackend());
    ASSERT_NE(backend, nullptr);
    renderFrame(); // a headless run prepares nothing before it draws
    CCSprite* hidden[] = {addSprite(detailedTexture(300, 260, 4), 10, 10, 1.5f),
                          addSprite(detailedTexture(280, 300, 5), 200, 10, 1.25f)};
    const size_t whole = 450u * 390u + 350u * 375u;
    const uint64_t copies = backend->scaledCopiesMade();
    for (CCSprite* sprite : hidden) {
        sprite->setVisible(false);
        sprite->prepareToDraw(nullptr, ccPrepareTime::Soon);
    }
    EXPECT_EQ(backend->scaledCopiesMade(), copies + 2);
    EXPECT_EQ(backend->cachedCopyBytes(), 0u) << "made by frames, not by the call";
    EXPECT_EQ(backend->queuedCopies(), 2u);
    std::vector<size_t> made{0};
    while (backend->queuedCopies() > 0 && made.size() < 20) {
        renderFrame();
        made.push_back(backend->cachedCopyBytes() / 4);
    }
    ASSERT_EQ(made.back(), whole);
    const auto share = static_cast<size_t>(SoftwareRasterizer::kCopyPixelsPerFrame);
    EXPECT_EQ(made.size() - 1, (whole + share - 1) / share);
    for (size_t frame = 1; frame < made.size(); ++frame)
        EXPECT_LE(made[frame] - made[frame - 1], share) << "frame " << frame;
    for (CCSprite* sprite : hidden)
        sprite->setVisible(true);
    renderFrame();
    EXPECT_EQ(backend->scaledCopiesMade(), copies + 2) << "shown from the copies made";
    EXPECT_EQ(backend->cachedCopyBytes() / 4, whole);

    // A background of 960 x 640 pixels, nine frames' shares, and a sprite asked to be whole by its
    // first draw, of which a corner shows: both made whole by the next frame's draws.
    CCSprite* background = addSprite(gradientTexture(48, 32), 0, 0, 20.0f);
    background->prepareToDraw(nullptr, ccPrepareTime::Soon);
    CCSprite* corner = addSprite(detailedTexture(400, 400, 6), 430, 270, 0.75f);
    corner->prepareToDraw(nullptr, ccPrepareTime::ByFirstDraw);
    ASSERT_EQ(backend->queuedCopies(), 2u);
    renderFrame();
    EXPECT_EQ(backend->cachedCopyBytes() / 4, whole + 960u * 640u + 300u * 300u);
    EXPECT_EQ(backend->queuedCopies(), 0u);
    const std::vector<ccColor4B> first = framePixels();
    renderFrame();
    const std::vector<ccColor4B> second = framePixels();
    int differing = 0;
    for (size_t i = 0; i < first.size(); ++i)
        differing += colorNear(second[i], first[i], 0) ? 0 : 1;
    EXPECT_EQ(differing, 0);
}

// A window that changes size changes the scale everything is drawn at. The textures stay uploaded
// (converting every one again made the frames after the change slower still), and the copies made
// for the old scale go rather than stay beside the new ones.
TEST_F(SoftwareRenderTest, ResizeKeepsTheUploadsAndLetsTheOldScalesCopiesGo)
{
    const ScopedEnv software("FIVETIGERS_RENDERER", "software");
    for (const bool windowed : {false, true}) {
        SCOPED_TRACE(windowed ? "window" : "headless");
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        if (windowed) {
            ASSERT_TRUE(view->initWindowed("Five Tigers test", 480, 320));
            view->setDesignResolutionSize(480, 320, kResolutionExactFit);
        } else {
            useFrame(480, 320, 480, 320);
        }
        auto* backend = dynamic_cast<SdlRenderBackend*>(view->getRenderBackend());
        ASSERT_NE(backend, nullptr);
        CCSprite* sprite = addSprite(detailedTexture(64, 64, 9), 10, 10, 1.5f); // 0.75 pixels per texel
        for (int frame = 0; frame < 3; ++frame)
            renderFrame();
        ASSERT_EQ(backend->cachedCopyBytes(), 48u * 48u * 4u);

        view->setFrameSize(720, 480);
        EXPECT_EQ(backend->uploadedTextureCount(), 1u);
        renderFrame();
        EXPECT_EQ(backend->cachedCopyBytes(), 0u) << "the old scale's copy went with the old scale";
        for (int frame = 0; frame < 2; ++frame)
            renderFrame();
        EXPECT_EQ(backend->cachedCopyBytes(), 72u * 72u * 4u) << "only the new scale's copy";
        EXPECT_EQ(backend->uploadedTextureCount(), 1u);
        sprite->removeFromParent();
    }
}

} // namespace

namespace {

// A window on SDL's dummy driver (no GPU there): whatever FIVETIGERS_RENDERER asks for, the window gets a
// renderer that draws, and the software one when nothing accelerated exists.
class RendererChoiceTest : public RenderFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        m_renderer.emplace("FIVETIGERS_RENDERER", GetParam());
        RenderFixture::SetUp();
    }
    void TearDown() override
    {
        RenderFixture::TearDown();
        m_renderer.reset();
    }

private:
    std::optional<ScopedEnv> m_renderer;
};

TEST_P(RendererChoiceTest, WindowDrawsWhicheverRendererIsAskedFor)
{
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    ASSERT_TRUE(view->initWindowed("Five Tigers test", 960, 640));
    view->setDesignResolutionSize(480, 320, kResolutionExactFit);
    auto* backend = dynamic_cast<SdlRenderBackend*>(view->getRenderBackend());
    ASSERT_NE(backend, nullptr);
    EXPECT_FALSE(backend->isAccelerated());

    CCSprite* sprite = CCSprite::create(writeSolidPng("red.png", 40, 40, rgba(255, 0, 0)).c_str());
    sprite->setPosition(240, 160);
    sprite->setFlipX(true);
    scene->addChild(sprite);
    renderFrame();
    EXPECT_EQ(renderedWidth, 960);
    EXPECT_TRUE(colorNear(atDesign(240, 160), rgba(255, 0, 0)));
    EXPECT_TRUE(colorNear(atDesign(20, 20), rgba(0, 0, 0)));
}

INSTANTIATE_TEST_SUITE_P(Settings, RendererChoiceTest, ::testing::Values("software", "accelerated", "automatic"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace

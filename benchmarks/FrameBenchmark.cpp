// Frame cost of a busy battle-sized scene on the headless backend: 500 sprites over a few
// textures, each moving every frame, as the battle's actors, effects and HUD digits do.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "CCRenderBackend.h"
#include "cocos2d.h"

using namespace cocos2d;

namespace {

// Sets both how many sprites the scene holds and the items-per-iteration count that both
// benchmarks report.
constexpr int kSprites = 500;

CCTexture2D* makeTexture(int w, int h, ccColor4B colour)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
            // A soft-edged disc, so blending does real work at the edges.
            const float dx = (x - w / 2.0f) / (w / 2.0f), dy = (y - h / 2.0f) / (h / 2.0f);
            const float d = dx * dx + dy * dy;
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
            // Alpha is opaque inside d < 0.8 and ramps linearly to 0 at d = 1; for example, d =
            // 0.9 gives (0.1 × 5 × 255) = 127.
            p[3] = d < 0.8f ? 255 : d < 1.0f ? static_cast<uint8_t>((1.0f - d) * 5 * 255) : 0;
        }
    }
    CCImage* image = new CCImage();
    image->initWithRawData(pixels.data(), w, h);
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithImage(image);
    // The caller owns the returned texture; BusyScene releases its four in the destructor.
    image->release();
    return texture;
}

// Builds the engine and the scene once per benchmark run; torn down at its end.
class BusyScene final {
public:
    BusyScene()
    {
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        view->initHeadless(1136, 640);
        view->setDesignResolutionSize(480, 320, kResolutionExactFit);
        CCDirector* director = CCDirector::sharedDirector();
        director->setOpenGLView(view);
        const ccColor4B colours[4] = {ccc4(255, 80, 80, 255), ccc4(80, 255, 80, 255), ccc4(80, 80, 255, 255),
                                      ccc4(255, 255, 80, 255)};
        const int sizes[4] = {64, 96, 128, 48};
        for (int i = 0; i < 4; ++i)
            m_textures.push_back(makeTexture(sizes[i], sizes[i], colours[i]));

        CCScene* scene = CCScene::create();
        // A fixed seed makes every run place the sprites and choose their steps the same way, so
        // results stay comparable.
        std::srand(7);
        for (int i = 0; i < kSprites; ++i) {
            CCSprite* sprite = CCSprite::createWithTexture(m_textures[static_cast<size_t>(i % 4)]);
            sprite->setScale(1.0f);
            sprite->setPosition(static_cast<float>(std::rand() % 480), static_cast<float>(std::rand() % 320));
            // Every fifth sprite (100 of 500) uses additive blending, so both blend paths are
            // exercised.
            if (i % 5 == 0)
                sprite->setBlendFunc(ccBlendFunc{GL_ONE, GL_ONE});
            // Steps fall in [-40, 40] by [-20, 20]; each sprite moves there and back over two
            // seconds, so it never drifts from where it was placed.
            const CCPoint step(static_cast<float>(std::rand() % 81 - 40), static_cast<float>(std::rand() % 41 - 20));
            CCMoveBy* there = CCMoveBy::create(1.0f, step);
            CCMoveBy* back = CCMoveBy::create(1.0f, step * -1.0f);
            sprite->runAction(CCRepeatForever::create(CCSequence::createWithTwoActions(there, back)));
            // Z orders cycle through 0–6, so the sprites are spread across seven levels rather
            // than one.
            scene->addChild(sprite, i % 7);
        }
        director->runWithScene(scene);
    }
    ~BusyScene()
    {
        // The director is purged before the textures are released, so the sprites go before the
        // textures they use.
        CCDirector::purgeSharedDirector();
        CCPoolManager::sharedPoolManager()->pop();
        for (CCTexture2D* texture : m_textures)
            texture->release();
        CCEGLView::purgeSharedOpenGLView();
    }

private:
    std::vector<CCTexture2D*> m_textures;
};

void BM_SceneUpdate(benchmark::State& state)
{
    BusyScene scene;
    CCDirector* director = CCDirector::sharedDirector();
    for (auto _ : state)
        director->mainLoopWithDelta(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_SceneUpdate)->Unit(benchmark::kMicrosecond);

void BM_SceneUpdateAndSoftwareRender(benchmark::State& state)
{
    BusyScene scene;
    CCDirector* director = CCDirector::sharedDirector();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    for (auto _ : state) {
        director->mainLoopWithDelta(1.0f / 60.0f);
        view->renderFrame();
    }
    // Reports the draw calls of the last rendered frame only, not a total or an average.
    state.counters["draw_calls"] = static_cast<double>(view->getRenderBackend()->drawCallsThisFrame);
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_SceneUpdateAndSoftwareRender)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

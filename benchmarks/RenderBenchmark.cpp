// Cost of drawing a busy battle frame headless at 1136 x 640 (the band, the far layer, foreground
// items, boxes, the first wave and 20 more actors in various actions, half facing left), beside a
// plain SDL baseline that draws the very same quads one SDL_RenderCopyEx call each on SDL's
// software renderer. Both run interleaved in one process, so machine noise hits them alike.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include <unistd.h>

#include "CCRenderBackend.h"
#include "GameBgLayer.h"
#include "GameFrontLayer.h"
#include "GameHelpers.h"
#include "GameLayer.h"
#include "PPActor.h"
#include "PPAnimation.h"
#include "cocos2d.h"

using namespace cocos2d;

namespace {

constexpr int kFrameW = 1136, kFrameH = 640, kDesignW = 568, kDesignH = 320;
constexpr int kExtraActors = 20;
constexpr int kActorTypes = 25;

// One draw call as the scene issued it.
struct RecordedDraw {
    CCTexture2D* texture = nullptr;
    std::vector<ccRenderVertex> vertices;
    ccRenderBlend blend = ccRenderBlend::Alpha;
};

// Keeps what the scene draws instead of drawing it, so the baseline can replay the same frame.
class RecordingBackend final : public CCRenderBackend {
public:
    void beginFrame(const ccColor4B&) override { draws.clear(); }
    void drawTriangles(CCTexture2D* texture, const ccRenderVertex* vertices, int count, ccRenderBlend blend) override
    {
        draws.push_back(RecordedDraw{texture, std::vector<ccRenderVertex>(vertices, vertices + count), blend});
    }
    void endFrame() override {}
    bool saveFrameToPNG(const char*) override { return false; }
    int frameWidth() const override { return kFrameW; }
    int frameHeight() const override { return kFrameH; }

    std::vector<RecordedDraw> draws;
};

// The recorded frame as plain SDL draws on a software renderer: every sprite quad one
// SDL_RenderCopyEx (its rotation and flips as SDL expresses them), anything else as geometry.
class PlainSdlReplay final {
public:
    explicit PlainSdlReplay(const std::vector<RecordedDraw>& draws)
    {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, kFrameW, kFrameH, 32, SDL_PIXELFORMAT_ARGB8888);
        m_renderer = SDL_CreateSoftwareRenderer(m_surface);
        const float sx = static_cast<float>(kFrameW) / kDesignW, sy = static_cast<float>(kFrameH) / kDesignH;
        for (const RecordedDraw& draw : draws) {
            Op op;
            op.texture = draw.texture ? textureFor(draw.texture) : nullptr;
            op.blend = draw.blend == ccRenderBlend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
            for (const ccRenderVertex& v : draw.vertices) {
                SDL_Vertex out;
                out.position = SDL_FPoint{v.x * sx, (kDesignH - v.y) * sy};
                out.color = SDL_Color{v.r, v.g, v.b, v.a};
                out.tex_coord = SDL_FPoint{v.u, v.v};
                op.geometry.push_back(out);
            }
            op.copy = op.texture && asCopy(draw, op);
            m_ops.push_back(std::move(op));
        }
    }
    ~PlainSdlReplay()
    {
        for (auto& entry : m_textures)
            SDL_DestroyTexture(entry.second);
        SDL_DestroyRenderer(m_renderer);
        SDL_FreeSurface(m_surface);
    }

    void draw()
    {
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        for (const Op& op : m_ops) {
            if (op.texture) {
                SDL_SetTextureBlendMode(op.texture, op.blend);
                SDL_SetTextureColorMod(op.texture, op.geometry[0].color.r, op.geometry[0].color.g,
                                       op.geometry[0].color.b);
                SDL_SetTextureAlphaMod(op.texture, op.geometry[0].color.a);
            } else {
                SDL_SetRenderDrawBlendMode(m_renderer, op.blend);
            }
            if (op.copy)
                SDL_RenderCopyExF(m_renderer, op.texture, &op.src, &op.dst, op.angle, nullptr, op.flip);
            else
                SDL_RenderGeometry(m_renderer, op.texture, op.geometry.data(), static_cast<int>(op.geometry.size()),
                                   nullptr, 0);
        }
        SDL_RenderFlush(m_renderer);
    }
    size_t copies() const
    {
        return static_cast<size_t>(std::count_if(m_ops.begin(), m_ops.end(), [](const Op& op) { return op.copy; }));
    }
    size_t ops() const { return m_ops.size(); }

private:
    struct Op {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        std::vector<SDL_Vertex> geometry;
        bool copy = false;
        SDL_Rect src{};
        SDL_FRect dst{};
        double angle = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
    };

    SDL_Texture* textureFor(CCTexture2D* texture)
    {
        auto found = m_textures.find(texture);
        if (found != m_textures.end())
            return found->second;
        CCImage* image = texture->getImage();
        SDL_Surface* rgba =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image->getData().data()), image->getWidth(),
                                               image->getHeight(), 32, image->getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Texture* made = SDL_CreateTextureFromSurface(m_renderer, argb);
        SDL_FreeSurface(argb);
        SDL_FreeSurface(rgba);
        m_textures[texture] = made;
        return made;
    }

    // A sprite quad (bottom-left, bottom-right, top-left, top-right; one colour) whose texture runs
    // along its sides becomes a copy: a source rectangle, a destination turned by a quarter turn and flips.
    static bool asCopy(const RecordedDraw& draw, Op& op)
    {
        const std::vector<SDL_Vertex>& g = op.geometry;
        if (g.size() != 6)
            return false;
        const SDL_Vertex &bl = g[0], &br = g[1], &tl = g[2], &tr = g[5];
        for (const SDL_Vertex& v : g)
            if (std::memcmp(&v.color, &bl.color, sizeof(SDL_Color)) != 0)
                return false;
        const float ax = br.position.x - bl.position.x, ay = br.position.y - bl.position.y; // along the bottom
        const float bx = tl.position.x - bl.position.x, by = tl.position.y - bl.position.y; // up the left side
        const bool axisX = std::fabs(ay) < 1e-3f && std::fabs(bx) < 1e-3f;
        const bool axisY = std::fabs(ax) < 1e-3f && std::fabs(by) < 1e-3f;
        if (!axisX && !axisY)
            return false;
        // Texture along the quad's own sides: u with the bottom edge, v with the left edge.
        if (std::fabs(tl.tex_coord.x - bl.tex_coord.x) > 1e-6f || std::fabs(br.tex_coord.y - bl.tex_coord.y) > 1e-6f)
            return false;
        (void)tr;
        const float w = std::hypot(ax, ay), h = std::hypot(bx, by);
        const float cx = (bl.position.x + br.position.x + tl.position.x + tr.position.x) / 4;
        const float cy = (bl.position.y + br.position.y + tl.position.y + tr.position.y) / 4;
        op.dst = SDL_FRect{cx - w / 2, cy - h / 2, w, h};
        op.angle = axisX ? (ax > 0 ? 0.0 : 180.0) : (ay > 0 ? 90.0 : 270.0);
        int flip = SDL_FLIP_NONE;
        if (br.tex_coord.x < bl.tex_coord.x)
            flip |= SDL_FLIP_HORIZONTAL;
        if (bl.tex_coord.y < tl.tex_coord.y)
            flip |= SDL_FLIP_VERTICAL;
        op.flip = static_cast<SDL_RendererFlip>(flip);
        const CCImage* image = draw.texture->getImage();
        const float tw = static_cast<float>(image->getWidth()), th = static_cast<float>(image->getHeight());
        const float u0 = std::min(bl.tex_coord.x, br.tex_coord.x), u1 = std::max(bl.tex_coord.x, br.tex_coord.x);
        const float v0 = std::min(bl.tex_coord.y, tl.tex_coord.y), v1 = std::max(bl.tex_coord.y, tl.tex_coord.y);
        op.src = SDL_Rect{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                          static_cast<int>(std::lround((u1 - u0) * tw)), static_cast<int>(std::lround((v1 - v0) * th))};
        return op.src.w > 0 && op.src.h > 0;
    }

    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::map<CCTexture2D*, SDL_Texture*> m_textures;
    std::vector<Op> m_ops;
};

// A loaded sub-level with its first wave and extra actors of many types, on a fresh headless engine.
class BattleFrame final {
public:
    BattleFrame(int level, int subLevel)
    {
        m_dataDir =
            (std::filesystem::temp_directory_path() / ("ft-render-bench-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(m_dataDir);
        CCFileUtils::sharedFileUtils()->setResourceDirectory(FT_BENCH_RESOURCES_DIR);
        CCFileUtils::sharedFileUtils()->setWritablePath(m_dataDir);
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        view->initHeadless(kFrameW, kFrameH);
        view->setDesignResolutionSize(kDesignW, kDesignH, kResolutionExactFit);
        CCDirector::sharedDirector()->setOpenGLView(view);
        resetScreenMetricsForTests();
        GameLayer::resetAnimationCacheForTests();

        CCScene* scene = CCScene::create();
        GameLayer* game = GameLayer::create();
        scene->addChild(game);
        game->preloadAnimations();
        GameBgLayer* bg = GameBgLayer::create();
        bg->loadLevelData(level, subLevel, game);
        game->addChild(bg, GameLayer::kZBg, GameLayer::kTagBg);
        GameFrontLayer* front = GameFrontLayer::create();
        front->initWithLevel(level, subLevel);
        game->addChild(front, GameLayer::kZFront, GameLayer::kTagFront);
        bg->cameraX = bg->scrollMaxX;

        if (CCArray* wave = bg->nextWave()) {
            for (CCObject* object : *wave) {
                CCArray* entry = static_cast<CCArray*>(object);
                const int type = static_cast<CCString*>(entry->objectAtIndex(0))->intValue();
                addActor(game, type, 0, static_cast<CCString*>(entry->objectAtIndex(1))->floatValue() - bg->cameraX,
                         static_cast<CCString*>(entry->objectAtIndex(2))->floatValue(), level != 7);
            }
        }
        const float W = static_cast<float>(getWinWidth());
        for (int i = 0; i < kExtraActors; ++i) {
            // Twenty different types, spread over the screen, every other one facing left.
            const int type = 1 + (i * 13) % kActorTypes;
            PPAnimation* animation = GameLayer::animationForType(type);
            const int actions = animation && animation->actionCount > 0 ? animation->actionCount : 1;
            addActor(game, type, (i * 7) % actions, 30.0f + (W - 60.0f) * static_cast<float>(i) / (kExtraActors - 1),
                     40.0f + static_cast<float>((i * 37) % 150), i % 2 == 1);
        }
        for (int tick = 0; tick < 7; ++tick) {
            bg->updateScenery();
            front->updatePosition(bg->cameraX, bg->cameraY);
            for (PPActor* actor : m_actors)
                actor->update();
        }
        CCDirector::sharedDirector()->runWithScene(scene);
        CCDirector::sharedDirector()->mainLoopWithDelta(1.0f / 60.0f);
    }
    ~BattleFrame()
    {
        for (PPActor* actor : m_actors)
            actor->release();
        GameLayer::resetAnimationCacheForTests();
        CCDirector::purgeSharedDirector();
        CCPoolManager::sharedPoolManager()->pop();
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCTextureCache::purgeSharedTextureCache();
        CCEGLView::purgeSharedOpenGLView();
        CCFileUtils::purgeFileUtils();
        std::error_code ec;
        std::filesystem::remove_all(m_dataDir, ec);
    }

private:
    void addActor(GameLayer* game, int type, int action, float x, float y, bool facingLeft)
    {
        PPAnimation* animation = GameLayer::animationForType(type);
        if (!animation)
            return;
        PPActor* actor = new PPActor();
        m_actors.push_back(actor);
        actor->initActor(animation, type, game);
        actor->setTicksPerFrame(2);
        actor->setAction(action);
        actor->setPosition(x, y);
        actor->setFlipX(facingLeft);
    }

    std::string m_dataDir;
    std::vector<PPActor*> m_actors;
};

double threadMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double percentile(std::vector<double> samples, double p)
{
    std::sort(samples.begin(), samples.end());
    const size_t i =
        std::min(samples.size() - 1, static_cast<size_t>(p * static_cast<double>(samples.size() - 1) + 0.5));
    return samples[i];
}

void BM_BattleFrameVersusPlainSdl(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0)), subLevel = static_cast<int>(state.range(1));
    BattleFrame frame(level, subLevel);
    CCEGLView* view = CCEGLView::sharedOpenGLView();

    // Record the frame once through a recorder, then put the engine's own backend back.
    auto recorder = std::make_unique<RecordingBackend>();
    RecordingBackend* recording = recorder.get();
    view->useRenderBackend(std::move(recorder));
    view->renderFrame();
    const std::vector<RecordedDraw> draws = recording->draws;
    view->initHeadless(kFrameW, kFrameH);
    view->setDesignResolutionSize(kDesignW, kDesignH, kResolutionExactFit);
    PlainSdlReplay replay(draws);
    // Warm up as a battle in progress is: textures uploaded, every cache filled.
    for (int i = 0; i < 5; ++i) {
        view->renderFrame();
        replay.draw();
    }

    // Both draw on this one thread: its CPU time is the cost, whatever else the machine runs.
    // They take turns in runs of a few frames, as a game draws frame after frame, so each finds
    // its own data where the previous frame left it and noise still hits both alike.
    constexpr int kRun = 10;
    std::vector<double> engineMs, plainMs;
    for (auto _ : state) {
        double engine = 0;
        for (int i = 0; i < kRun; ++i) {
            const double t0 = threadMs();
            view->renderFrame();
            const double t1 = threadMs();
            engineMs.push_back(t1 - t0);
            engine += t1 - t0;
        }
        for (int i = 0; i < kRun; ++i) {
            const double t0 = threadMs();
            replay.draw();
            plainMs.push_back(threadMs() - t0);
        }
        state.SetIterationTime(engine / kRun / 1000.0);
    }
    const double engineMedian = percentile(engineMs, 0.5), engineP99 = percentile(engineMs, 0.99);
    const double plainMedian = percentile(plainMs, 0.5), plainP99 = percentile(plainMs, 0.99);
    state.counters["engine_median_ms"] = engineMedian;
    state.counters["engine_p99_ms"] = engineP99;
    state.counters["plain_median_ms"] = plainMedian;
    state.counters["plain_p99_ms"] = plainP99;
    state.counters["ratio"] = engineMedian / plainMedian;
    state.counters["draws"] = static_cast<double>(draws.size());
    std::printf("level %d-%d: %zu draws (%zu as copies); engine median %.3f ms p99 %.3f ms; plain SDL median %.3f ms "
                "p99 %.3f ms; ratio %.2f\n",
                level, subLevel, draws.size(), replay.copies(), engineMedian, engineP99, plainMedian, plainP99,
                engineMedian / plainMedian);
    if (const char* dir = std::getenv("FT_RENDER_BENCH_PNG")) {
        // For a person to look at: the engine's frame of this scene.
        const std::string path =
            std::string(dir) + "/battle-" + std::to_string(level) + "-" + std::to_string(subLevel) + ".png";
        view->saveFrameToPNG(path.c_str());
    }
}
BENCHMARK(BM_BattleFrameVersusPlainSdl)
    ->Args({1, 1})
    ->Args({7, 10})
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Frame cost of a real battle played headless at 1136 x 640: the tick alone and the tick plus the
// software render, per frame (median and 99th percentile), draw calls per frame and heap
// allocations per tick (and the share of ticks that allocate at all) while a wave is on the field.
// An empty scene's tick runs beside it as the baseline. Set FT_ALLOC_TRACE=N to print the call
// stacks of the first N allocations made during steady battle ticks.
//
// Whole battles (1-1, 4-10, 7-10) from set-up to result panel, as the first battle of a session
// (cold) and right after the same one (warm): per frame the tick and the render in CPU time of the
// thread (the hit-stop and slow-motion waits are sleeps, so they do not count), the frames over
// 8 ms (so that a machine half as fast still keeps 60 frames a second) and over 16.7 ms beside the
// median, the set-up itself and the images decoded at set-up and in the battle's frames. The same
// cold battles again with the window made larger at the 300th frame (1136 x 640 to 1920 x 1080,
// as F11 on a full-HD screen): what the switch's first ten frames cost and the frames over 8 ms
// after them. FT_HITCH_DETAIL=1 lists every frame over 8 ms as measured.
#include <benchmark/benchmark.h>
#include <execinfo.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "AutoPilot.h"
#include "BattleDriver.h"
#include "CCRenderBackend.h"
#include "GEnemy.h"
#include "GameBgLayer.h"
#include "GPlayer.h"
#include "GameHelpers.h"
#include "GameLayer.h"
#include "GameRunner.h"
#include "cocos2d.h"

using namespace cocos2d;

namespace {

// Heap allocations made while counting is on; counted by the replaced operator new below.
long long g_allocations = 0;
bool g_counting = false;
int g_traceLeft = 0;

void noteAllocation()
{
    if (!g_counting)
        return;
    ++g_allocations;
    if (g_traceLeft > 0) {
        --g_traceLeft;
        g_counting = false; // backtrace itself may allocate
        void* frames[24];
        const int n = backtrace(frames, 24);
        std::fprintf(stderr, "--- allocation during a battle tick:\n");
        backtrace_symbols_fd(frames, n, 2);
        g_counting = true;
    }
}

} // namespace

// GCC takes the free() in these for one on memory from new; here new is malloc.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size)
{
    noteAllocation();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

constexpr float kTick = 1.0f / 60.0f;
// Frames measured per benchmark run, counted only while a wave is on the field.
constexpr int kMeasuredFrames = 1500;

// The game started as the desktop shell starts it (launch services included), on a fake clock and
// a scratch data directory, with a strong team; the driver's self-playing hero fights. Torn down
// at the end of the benchmark run.
class BattleBench final {
public:
    BattleBench(int level, int subLevel, bool start = true) : m_level(level), m_subLevel(subLevel)
    {
        m_dataDir = (std::filesystem::temp_directory_path() / "battlebench-XXXXXX").string();
        if (!mkdtemp(m_dataDir.data()))
            m_dataDir.clear();
        CCFileUtils::sharedFileUtils()->setResourceDirectory(FT_BENCH_RESOURCES_DIR);
        CCFileUtils::sharedFileUtils()->setWritablePath(m_dataDir);
        CCTime::setFakeTime(1700000000);
        m_view = CCEGLView::sharedOpenGLView();
        m_view->initHeadless(1136, 640);
        m_app = launchGame();
        CCDirector::sharedDirector()->mainLoopWithDelta(kTick);

        makeTeamStrong();
        m_pilot = AutoPilot::start(nullptr);
        // The screen a battle is chosen from has been drawn, as in the game, so the battle's
        // set-up makes its drawing ready.
        m_view->renderFrame();
        if (start)
            startBattle();
    }

    // What the hero choice does: sets the battle up and asks for the change of scene, which the
    // next frame makes.
    GameLayer* requestBattle()
    {
        seedRandom(7);
        m_game = startChosenBattle(m_level, m_subLevel, 1, 3);
        m_pilot->fly(m_game);
        return m_game;
    }

    ~BattleBench()
    {
        AutoPilot::stop(m_pilot);
        m_app.reset();
        std::error_code ec;
        if (!m_dataDir.empty())
            std::filesystem::remove_all(m_dataDir, ec);
    }

    // One frame; true when it was a steady battle frame (a wave on the field, no victory yet).
    // A battle that ends is left and the same one started again.
    bool frame(bool render, double& micros, unsigned& drawCalls, long long& allocations)
    {
        const BattleWorld& world = m_game->world;
        const bool steady =
            world.hero && !world.enemies.empty() && world.victoryTicks == 0 && !world.won && !world.hero->dead;
        CCDirector* director = CCDirector::sharedDirector();
        CCTime::advanceFakeTime(16667);
        g_allocations = 0;
        g_counting = steady;
        const auto start = std::chrono::steady_clock::now();
        director->mainLoopWithDelta(kTick);
        if (render)
            m_view->renderFrame();
        const auto end = std::chrono::steady_clock::now();
        g_counting = false;
        micros = std::chrono::duration<double, std::micro>(end - start).count();
        allocations = g_allocations;
        drawCalls = m_view->getRenderBackend() ? m_view->getRenderBackend()->drawCallsThisFrame : 0;
        if (world.hero && ((world.won && world.resultTicks == 0) || world.gameOverTicks == 1 || ++m_frames > 20000)) {
            m_game->menuMainCallback(nullptr);
            director->mainLoopWithDelta(kTick);
            startBattle();
        }
        return steady;
    }

private:
    void startBattle()
    {
        m_frames = 0;
        requestBattle();
        // The first frames switch the scene and bring the first wave into view.
        for (int i = 0; i < 120; ++i) {
            CCTime::advanceFakeTime(16667);
            CCDirector::sharedDirector()->mainLoopWithDelta(kTick);
        }
    }

    int m_level, m_subLevel;
    int m_frames = 0;
    std::string m_dataDir;
    CCEGLView* m_view = nullptr;
    std::unique_ptr<AppDelegate> m_app;
    AutoPilot* m_pilot = nullptr;
    GameLayer* m_game = nullptr;
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

void runBattle(benchmark::State& state, bool render)
{
    const int level = static_cast<int>(state.range(0));
    const int subLevel = static_cast<int>(state.range(1));
    const char* trace = std::getenv("FT_ALLOC_TRACE");
    for (auto _ : state) {
        BattleBench bench(level, subLevel);
        g_traceLeft = trace ? std::atoi(trace) : 0;
        std::vector<double> times;
        long long allocations = 0;
        // Steady ticks that allocated at all: what a blow landing, a sound or a spawn costs,
        // as opposed to the per-tick work, which allocates nothing.
        long long allocatingTicks = 0;
        double drawCalls = 0;
        int guard = 0;
        while (static_cast<int>(times.size()) < kMeasuredFrames && ++guard < 50 * kMeasuredFrames) {
            double micros = 0;
            unsigned calls = 0;
            long long allocs = 0;
            if (bench.frame(render, micros, calls, allocs)) {
                times.push_back(micros);
                allocations += allocs;
                allocatingTicks += allocs > 0 ? 1 : 0;
                drawCalls += calls;
            }
        }
        g_traceLeft = 0;
        const double n = static_cast<double>(std::max<std::size_t>(times.size(), 1));
        state.SetIterationTime(percentile(times, 0.5) / 1e6);
        state.counters["median_ms"] = percentile(times, 0.5) / 1000.0;
        state.counters["p99_ms"] = percentile(times, 0.99) / 1000.0;
        state.counters["allocs_per_tick"] = static_cast<double>(allocations) / n;
        state.counters["allocating_ticks_pct"] = 100.0 * static_cast<double>(allocatingTicks) / n;
        state.counters["frames"] = static_cast<double>(times.size());
        if (render)
            state.counters["draw_calls"] = drawCalls / n;
    }
}

double threadCpuMicros()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// The frame of a whole battle at whose start the window changes size, the size it changes to, and
// how many frames from there count as the switch.
constexpr int kResizeFrame = 300;
constexpr int kResizedWidth = 1920, kResizedHeight = 1080;
constexpr std::size_t kSwitchFrames = 10;

// A frame's budget at 60 frames a second.
constexpr double kFrameBudgetMicros = 1e6 / 60.0;
// The work a frame may take here so that a machine half as fast still keeps that budget.
constexpr double kHalfSpeedBudgetMicros = 8000.0;

// One whole battle as played once: the CPU time of each frame (tick and render) and of its tick.
struct WholeBattleRun {
    std::vector<double> frames, ticks;
    // The frames in which the band stepped to its next images (indices into frames).
    std::vector<std::size_t> bandSteps;
    // Index of the frame that began with the change of size; none without one.
    std::size_t resizedAt = SIZE_MAX;
    double setupMicros = 0;
    std::uint64_t decodesAtSetup = 0, decodesInFrames = 0;
    bool won = false;
};

// Plays one whole battle, from the hero choice's request to the panel it ends on, every frame
// ticked and rendered. Cold: as the first battle of a session, no image of an earlier run kept.
// Warm: the same battle was set up just before, so the texture cache keeps its images. Resized:
// the window grows at the start of the kResizeFrame-th frame, where a window's event would
// change it, and that frame's time includes the change.
WholeBattleRun playWholeBattle(int level, int subLevel, bool cold, bool resized, bool detail)
{
    WholeBattleRun run;
    BattleBench bench(level, subLevel, false);
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    CCTextureCache* textures = CCTextureCache::sharedTextureCache();
    textures->removeUnusedTextures();
    textures->removeUnusedDecodedImages();
    if (!cold) {
        GameLayer* earlier = bench.requestBattle();
        for (int frame = 0; frame < 3; ++frame) {
            CCTime::advanceFakeTime(16667);
            CCDirector::sharedDirector()->mainLoopWithDelta(kTick);
            view->renderFrame();
        }
        earlier->menuMainCallback(nullptr);
        CCDirector::sharedDirector()->mainLoopWithDelta(kTick);
    }
    const std::uint64_t decodesBefore = textures->imagesDecoded();
    const double setupStart = threadCpuMicros();
    GameLayer* game = bench.requestBattle();
    run.setupMicros = threadCpuMicros() - setupStart;
    run.decodesAtSetup = textures->imagesDecoded() - decodesBefore;

    CCDirector* director = CCDirector::sharedDirector();
    bool decided = false;
    for (int frame = 1; frame <= 40000; ++frame) {
        const GameBgLayer* band = game->world.bg;
        const int bandBefore = band ? band->tileIndex : 0;
        CCTime::advanceFakeTime(16667);
        const double start = threadCpuMicros();
        if (resized && frame == kResizeFrame) {
            run.resizedAt = run.frames.size();
            view->setFrameSize(kResizedWidth, kResizedHeight);
        }
        director->mainLoopWithDelta(kTick);
        const double ticked = threadCpuMicros();
        view->renderFrame();
        const double end = threadCpuMicros();
        if (band && band->tileIndex != bandBefore)
            run.bandSteps.push_back(run.frames.size());
        run.frames.push_back(end - start);
        run.ticks.push_back(ticked - start);
        if (detail && end - start > kHalfSpeedBudgetMicros) {
            const GameBgLayer* bg = game->world.bg;
            std::fprintf(stderr,
                         "battle %d-%d frame %d: tick %.1f ms, render %.1f ms (wave %d, band %d, camera %.0f)\n", level,
                         subLevel, frame, (ticked - start) / 1000.0, (end - ticked) / 1000.0, bg ? bg->waveIndex : -1,
                         bg ? bg->tileIndex : 0, bg ? static_cast<double>(bg->cameraX) : 0.0);
        }
        const BattleWorld& world = game->world;
        if (!decided && (world.won || world.victoryTicks > 0 || (world.hero && world.hero->dead)))
            decided = true;
        const bool panel = world.won ? world.resultTicks == 0 && game->getChildByTag(GameLayer::kTagResultMenu)
                                     : world.gameOverTicks == 0 && game->getChildByTag(GameLayer::kTagSkipMenu);
        if (decided && panel)
            break;
    }
    run.decodesInFrames = textures->imagesDecoded() - decodesBefore - run.decodesAtSetup;
    run.won = game->world.won;
    game->menuMainCallback(nullptr);
    director->mainLoopWithDelta(kTick);
    return run;
}

int framesOver(const std::vector<double>& frames, double micros, std::size_t from = 0)
{
    if (from >= frames.size())
        return 0;
    return static_cast<int>(std::count_if(frames.begin() + static_cast<std::ptrdiff_t>(from), frames.end(),
                                          [micros](double f) { return f > micros; }));
}

// The switch's first frames after a change of size: their total and the longest of them.
void switchCost(const WholeBattleRun& run, double& total, double& longest)
{
    total = longest = 0;
    for (std::size_t f = run.resizedAt; f < run.frames.size() && f < run.resizedAt + kSwitchFrames; ++f) {
        total += run.frames[f];
        longest = std::max(longest, run.frames[f]);
    }
}

// The same battle played three times: it replays tick for tick, so each frame's least time over
// the runs is its own cost, without what the machine's other work added to one run. Frames over
// 8 ms and over 16.7 ms are counted on those least times (over_8ms, over_16_7ms) and, as
// measured, in the first run (first_run_over_8ms, first_run_over_16_7ms); likewise the set-up (the
// first run's is the first of the process). The frames in which the band steps to its next images
// are counted and the longest of them given (band_steps, band_step_max_ms). With the change of size:
// the switch's first ten frames in all and the longest of them (switch_ms, switch_max_ms; the first
// run's switch_ms as measured, first_run_switch_ms) and the frames over 8 ms after those ten
// (over_8ms_after_switch, first_run_over_8ms_after_switch).
void BM_WholeBattle(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    const int subLevel = static_cast<int>(state.range(1));
    const bool cold = state.range(2) != 0;
    const bool resized = state.range(3) != 0;
    const bool detail = std::getenv("FT_HITCH_DETAIL") != nullptr;
    constexpr int kRuns = 3;
    for (auto _ : state) {
        std::vector<WholeBattleRun> runs;
        for (int i = 0; i < kRuns; ++i)
            runs.push_back(playWholeBattle(level, subLevel, cold, resized, detail));
        WholeBattleRun least = runs.front();
        bool replayed = true;
        for (const WholeBattleRun& run : runs) {
            replayed = replayed && run.frames.size() == least.frames.size();
            if (!replayed)
                break;
            for (std::size_t f = 0; f < run.frames.size(); ++f) {
                least.frames[f] = std::min(least.frames[f], run.frames[f]);
                least.ticks[f] = std::min(least.ticks[f], run.ticks[f]);
            }
            least.setupMicros = std::min(least.setupMicros, run.setupMicros);
        }
        if (!replayed)
            state.SkipWithError("the runs of the battle did not replay frame for frame");
        const double median = percentile(least.frames, 0.5);
        state.SetIterationTime(median / 1e6);
        state.counters["won"] = least.won ? 1 : 0;
        state.counters["frames"] = static_cast<double>(least.frames.size());
        state.counters["over_8ms"] = framesOver(least.frames, kHalfSpeedBudgetMicros);
        state.counters["first_run_over_8ms"] = framesOver(runs.front().frames, kHalfSpeedBudgetMicros);
        state.counters["over_16_7ms"] = framesOver(least.frames, kFrameBudgetMicros);
        state.counters["first_run_over_16_7ms"] = framesOver(runs.front().frames, kFrameBudgetMicros);
        state.counters["median_ms"] = median / 1000.0;
        state.counters["p99_ms"] = percentile(least.frames, 0.99) / 1000.0;
        state.counters["max_ms"] = percentile(least.frames, 1.0) / 1000.0;
        state.counters["max_tick_ms"] = percentile(least.ticks, 1.0) / 1000.0;
        double bandStepMax = 0;
        for (std::size_t f : least.bandSteps)
            bandStepMax = std::max(bandStepMax, least.frames[f]);
        state.counters["band_steps"] = static_cast<double>(least.bandSteps.size());
        state.counters["band_step_max_ms"] = bandStepMax / 1000.0;
        state.counters["setup_ms"] = least.setupMicros / 1000.0;
        state.counters["first_run_setup_ms"] = runs.front().setupMicros / 1000.0;
        state.counters["decodes_setup"] = static_cast<double>(least.decodesAtSetup);
        state.counters["decodes_frames"] = static_cast<double>(least.decodesInFrames);
        if (resized && least.resizedAt == SIZE_MAX)
            state.SkipWithError("the battle ended before the change of size");
        else if (resized) {
            double total = 0, longest = 0, firstTotal = 0, firstLongest = 0;
            switchCost(least, total, longest);
            switchCost(runs.front(), firstTotal, firstLongest);
            state.counters["switch_ms"] = total / 1000.0;
            state.counters["switch_max_ms"] = longest / 1000.0;
            state.counters["first_run_switch_ms"] = firstTotal / 1000.0;
            const std::size_t after = least.resizedAt + kSwitchFrames;
            state.counters["over_8ms_after_switch"] = framesOver(least.frames, kHalfSpeedBudgetMicros, after);
            state.counters["first_run_over_8ms_after_switch"] =
                framesOver(runs.front().frames, kHalfSpeedBudgetMicros, after);
        }
    }
}

void BM_BattleTick(benchmark::State& state) { runBattle(state, false); }
void BM_BattleTickAndSoftwareRender(benchmark::State& state) { runBattle(state, true); }

// Baseline: the director's frame over an empty scene, in the same process.
void BM_EmptySceneTick(benchmark::State& state)
{
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->initHeadless(1136, 640);
    view->setDesignResolutionSize(568, 320, kResolutionExactFit);
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(view);
    director->runWithScene(CCScene::create());
    for (auto _ : state)
        director->mainLoopWithDelta(kTick);
    CCDirector::purgeSharedDirector();
    CCPoolManager::sharedPoolManager()->pop();
}

BENCHMARK(BM_EmptySceneTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleTick)->Args({1, 1})->Args({7, 10})->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleTickAndSoftwareRender)
    ->Args({1, 1})
    ->Args({7, 10})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeBattle)
    ->ArgNames({"level", "sub", "cold", "resize"})
    ->Args({1, 1, 1, 0})
    ->Args({4, 10, 1, 0})
    ->Args({7, 10, 1, 0})
    ->Args({1, 1, 0, 0})
    ->Args({4, 10, 0, 0})
    ->Args({7, 10, 0, 0})
    ->Args({1, 1, 1, 1})
    ->Args({4, 10, 1, 1})
    ->Args({7, 10, 1, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

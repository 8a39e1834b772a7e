#include "BattleDriver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>

#if defined(__SANITIZE_ADDRESS__)
#define FT_DRIVER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FT_DRIVER_ASAN 1
#endif
#endif
#if defined(FT_DRIVER_ASAN)
// The sanitizer runtime's own count; not every compiler ships the header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "ActorCatalog.h"
#include "AppDelegate.h"
#include "AppOptions.h"
#include "AutoPilot.h"
#include "CommandLine.h"
#include "GEnemy.h"
#include "GPlayer.h"
#include "GameBgLayer.h"
#include "GameHelpers.h"
#include "GameLayer.h"
#include "GameRunner.h"
#include "GoldenTable.h"
#include "KeyboardControls.h"
#include "LevelRecords.h"
#include "PPActor.h"
#include "PlayerInfo.h"
#include "RoleLayer.h"
#include "SceneManager.h"
#include "SimpleAudioEngine.h"
#include "StartupChecks.h"
#include "cocos2d.h"

using namespace cocos2d;

namespace {

constexpr float kTickSeconds = 1.0f / 60.0f;
constexpr long long kTickMicros = 16667;
// Where the headless frame clock starts: any fixed time, so every run sees the same clock. The
// time of day stays the real one: the driver may play on a player's data directory, whose
// action-value clock must only ever hold real times (a fake one there filled the action value at
// the player's next start).
constexpr long kFakeEpochSeconds = 1700000000;
// Stat and hero level of the strong team: enough for sub-level 10 of level 7 with room to spare.
constexpr int kStrongLevel = 90;
// In a window the result panel stays up this many frames before the driver moves on.
constexpr int kWindowedResultFrames = 180;

bool parseInt(const std::string& text, int low, int high, int& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || value < low || value > high)
        return false;
    out = static_cast<int>(value);
    return true;
}

bool parseFrame(const std::string& text, int& w, int& h)
{
    const std::size_t x = text.find('x');
    return x != std::string::npos && parseInt(text.substr(0, x), 320, 8192, w) &&
           parseInt(text.substr(x + 1), 200, 8192, h);
}

} // namespace

void makeTeamStrong()
{
    PlayerInfo* info = PlayerInfo::getInstance();
    info->level = kStrongLevel;
    for (int i = 0; i < kPlayerCount; ++i) {
        info->playerLevel[i] = kStrongLevel;
        for (int32_t* stat : {info->playerAttack, info->playerDouble, info->playerDefence, info->playerHp,
                              info->playerSkill1, info->playerSkill2, info->playerSkill3})
            stat[i] = kStrongLevel;
    }
    info->save();
}

GameLayer* startChosenBattle(int level, int subLevel, int heroId, int partnerId)
{
    // The screen up now is the one the battle is chosen from; each screen's scene holds its one
    // layer. The battle's own screen, still up, is not one to clear.
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    CCNode* leaving = running && running->getChildren() && running->getChildren()->count() > 0
                          ? static_cast<CCNode*>(running->getChildren()->objectAtIndex(0))
                          : nullptr;
    if (dynamic_cast<GameLayer*>(leaving))
        leaving = nullptr;
    return RoleLayer::startBattle(leaving, level, subLevel, heroId, partnerId);
}

namespace {

// One battle in progress, as the driver watches it from outside the game.
class BattleWatch {
public:
    BattleWatch(GameLayer* game, int level, int subLevel) : m_game(game)
    {
        m_outcome.level = level;
        m_outcome.subLevel = subLevel;
        if (const SubLevelDef* def = LevelRecords::subLevelDef(level, subLevel)) {
            m_outcome.waves = static_cast<int>(def->waves.size());
            for (const WaveDef& wave : def->waves)
                for (const EnemySpawn& spawn : wave.spawns)
                    m_outcome.bosses += spawn.bossLevel > 0 ? 1 : 0;
        }
    }

    // After each frame: notes fallen bosses and the moment the battle is decided.
    void afterTick(int tick)
    {
        traceTick(tick);
        std::set<const GEnemy*> counted;
        if (m_game->world.enemies.array) {
            for (CCObject* object : *m_game->world.enemies.array) {
                const GEnemy* e = static_cast<const GEnemy*>(object);
                if (e->boss && e->deathCounted) {
                    counted.insert(e);
                    if (!m_counted.count(e))
                        ++m_outcome.bossesFelled;
                }
            }
        }
        m_counted.swap(counted);
        if (GameBgLayer* bg = static_cast<GameBgLayer*>(m_game->getChildByTag(GameLayer::kTagBg)))
            m_outcome.wavesReleased = bg->waveIndex;
        if (m_outcome.result.empty()) {
            if (m_game->world.victoryTicks > 0 || m_game->world.won)
                m_outcome.result = "won";
            else if (m_game->world.hero && m_game->world.hero->dead)
                m_outcome.result = "lost";
            if (!m_outcome.result.empty())
                m_outcome.ticks = tick;
        }
    }

    // Whether the panel the battle ends on has its buttons up.
    bool panelReady() const
    {
        if (m_outcome.result == "won")
            return m_game->world.resultTicks == 0 && m_game->getChildByTag(GameLayer::kTagResultMenu);
        if (m_outcome.result == "lost")
            return m_game->world.gameOverTicks == 0 && m_game->getChildByTag(GameLayer::kTagSkipMenu);
        return false;
    }

    // Leaves through the panel's buttons: next (main on the game's last sub-level) after a
    // victory, skip after a defeat, the pause panel's main button when the cap ran out.
    void leave(int tick)
    {
        if (m_outcome.result.empty()) {
            m_outcome.result = "timeout";
            m_outcome.ticks = tick;
        }
        noteTally();
        const bool last =
            m_outcome.level == LevelRecords::kLevelCount && m_outcome.subLevel == LevelRecords::kSubLevelCount;
        if (m_outcome.result == "won" && !last)
            m_game->menuNextCallback(nullptr);
        else
            m_game->menuMainCallback(nullptr);
    }

    // The run was stopped before the battle's panel: whatever was decided, the battle has no result
    // (its rewards, kills and score are not final); the ticks are those played.
    void stop(int tick)
    {
        m_outcome.result = "stopped";
        m_outcome.ticks = tick;
        noteTally();
    }

    BattleOutcome& outcome() { return m_outcome; }

private:
    void noteTally()
    {
        m_outcome.kills = m_game->world.kills;
        m_outcome.score = m_game->world.hero ? m_game->world.hero->score : 0;
    }

    void mix(const void* bytes, std::size_t size)
    {
        const unsigned char* p = static_cast<const unsigned char*>(bytes);
        for (std::size_t i = 0; i < size; ++i)
            m_outcome.trace = (m_outcome.trace ^ p[i]) * 1099511628211ULL;
    }
    template <typename T>
    void mixValue(T value)
    {
        mix(&value, sizeof value);
    }
    void mixActors(CCArray* actors, bool withHp)
    {
        const int count = actors ? static_cast<int>(actors->count()) : -1;
        mixValue(count);
        if (!actors)
            return;
        for (CCObject* object : *actors) {
            const PPActor* actor = static_cast<const PPActor*>(object);
            mixValue(actor->type);
            mixValue(actor->x);
            mixValue(actor->y);
            mixValue(actor->action);
            if (!withHp)
                continue;
            if (const GPlayer* hero = dynamic_cast<const GPlayer*>(actor))
                mixValue(hero->hp);
            else if (const GEnemy* enemy = dynamic_cast<const GEnemy*>(actor))
                mixValue(enemy->hp);
        }
    }
    void traceTick(int tick)
    {
        if (m_outcome.trace == 0)
            m_outcome.trace = 14695981039346656037ULL;
        mixValue(tick);
        mixActors(m_game->world.players.array, true);
        mixActors(m_game->world.enemies.array, true);
        mixActors(m_game->world.weapons.array, false);
    }

    GameLayer* m_game;
    BattleOutcome m_outcome;
    std::set<const GEnemy*> m_counted;
};

// The engine, the game and the frame loop for one run of the driver.
class Driver {
public:
    explicit Driver(const DriverOptions& options) : m_options(options) {}

    int run(const std::string& executableDir, std::vector<BattleOutcome>& outcomes)
    {
        GoldenTable golden;
        if (!m_options.goldenFile.empty()) {
            std::string error;
            if (!golden.load(m_options.goldenFile, error)) {
                std::fprintf(stderr, "battledriver: %s\n", error.c_str());
                return 1;
            }
        }
        if (!start(executableDir))
            return 1;
        if (m_options.strong)
            makeTeamStrong();
        std::printf("%-5s %-3s %-7s %7s %6s %5s %7s %8s %10s\n", "level", "sub", "result", "ticks", "waves", "kills",
                    "bosses", "score", "heap KiB");
        std::fflush(stdout);
        bool allWon = true;
        bool allWaves = true;
        std::vector<std::string> goldenMoves;
        // The driver's own record of the battles is made room for up front (for any run that could
        // end within a day), so that its growth does not show in the heap figure of the battles.
        const std::size_t planned = m_options.battles.size() * static_cast<std::size_t>(m_options.repeat);
        outcomes.reserve(outcomes.size() + std::min<std::size_t>(planned, 1 << 16));
        for (const auto& [level, subLevel] : m_options.battles) {
            for (int r = 0; r < m_options.repeat && !m_stopped; ++r) {
                BattleOutcome outcome = playBattle(level, subLevel, r);
                std::printf("%-5d %-3d %-7s %7d %3d/%-2d %5d %3d/%-3d %8d %10zu\n", outcome.level, outcome.subLevel,
                            outcome.result.c_str(), outcome.ticks, outcome.wavesReleased, outcome.waves, outcome.kills,
                            outcome.bossesFelled, outcome.bosses, outcome.score, outcome.heapAfter / 1024);
                std::fflush(stdout);
                // The window closed or a signal came mid-battle: no result to check or count.
                if (outcome.result == "stopped")
                    break;
                if (m_options.trace)
                    std::printf("trace %d-%d: %016llx\n", outcome.level, outcome.subLevel, outcome.trace);
                if (!m_options.goldenFile.empty()) {
                    const std::string moved =
                        golden.check(GoldenTable::key(level, subLevel, m_options.heroId, m_options.partnerId,
                                                      m_options.seed, m_options.strong),
                                     outcome);
                    if (!moved.empty())
                        goldenMoves.push_back(moved);
                }
                allWon = allWon && outcome.result == "won";
                allWaves = allWaves && outcome.wavesReleased == outcome.waves;
                outcomes.push_back(outcome);
            }
        }
        CCTextureCache* textures = CCTextureCache::sharedTextureCache();
        std::printf("images decoded: %llu, textures made from kept images: %llu, kept: %.1f MiB of %.0f MiB\n",
                    static_cast<unsigned long long>(textures->imagesDecoded()),
                    static_cast<unsigned long long>(textures->decodedImageHits()),
                    static_cast<double>(textures->decodedImageBytes()) / (1024.0 * 1024.0),
                    static_cast<double>(textures->decodedImageBudget()) / (1024.0 * 1024.0));
        finish();

        int rc = 0;
        // A signal stops the run as the window's close does, but a run cut short is no success.
        if (CCApplication::quitRequested()) {
            std::fprintf(stderr, "battledriver: stopped by %s before the run's end\n",
                         quitSignal() != 0 ? quitSignalName() : "a quit request");
            rc = 1;
        }
        if (m_options.strong && !allWon) {
            std::fprintf(stderr, "battledriver: a battle of the strong team did not end in victory\n");
            rc = 1;
        }
        for (const std::string& moved : goldenMoves) {
            std::fprintf(stderr, "battledriver: %s\n", moved.c_str());
            rc = 1;
        }
        if (m_options.requireAllWaves && !allWaves) {
            std::fprintf(stderr, "battledriver: a battle ended with waves not released\n");
            rc = 1;
        }
        // Each error is on the terminal already, as the game logged it.
        if (m_errorLogged)
            rc = 1;
        if (reportUnsavedProgress("battledriver"))
            rc = 1;
        if (m_options.maxHeapGrowth >= 0.0 && outcomes.size() >= 2) {
            const double first = static_cast<double>(outcomes.front().heapAfter);
            const double last = static_cast<double>(outcomes.back().heapAfter);
            const double growth = first > 0.0 ? (last - first) * 100.0 / first : 0.0;
            std::printf("heap after battle 1: %.0f KiB, after battle %zu: %.0f KiB (%+.1f %%)\n", first / 1024,
                        outcomes.size(), last / 1024, growth);
            if (growth > m_options.maxHeapGrowth) {
                std::fprintf(stderr, "battledriver: the heap grew by %.1f %% (allowed %.1f %%)\n", growth,
                             m_options.maxHeapGrowth);
                rc = 1;
            }
        }
        return rc;
    }

private:
    bool start(const std::string& executableDir)
    {
        AppOptions paths;
        paths.resourcesDir = m_options.resourcesDir;
        CCFileUtils* files = CCFileUtils::sharedFileUtils();
        const std::string resourcesDir = resolveResourcesDir(paths, std::getenv("FIVETIGERS_RESOURCES"), executableDir);
        // The game's own check, before a temporary directory is made: without resources every
        // battle would play to its tick cap with a line for each file it missed.
        if (std::string error; !checkResourceDirectory(resourcesDir, error)) {
            std::fprintf(stderr, "battledriver: %s\n", error.c_str());
            return false;
        }
        files->setResourceDirectory(resourcesDir);
        if (m_options.dataDir.empty()) {
            std::string pattern = (std::filesystem::temp_directory_path() / "battledriver-XXXXXX").string();
            if (!mkdtemp(pattern.data())) {
                std::fprintf(stderr, "battledriver: cannot make a temporary data directory\n");
                return false;
            }
            m_tempDataDir = pattern;
            files->setWritablePath(pattern);
        } else {
            // The game's own start check: saves that cannot be read (a named pipe, a directory, a
            // link loop in a save's place) end the run here rather than hang it or lose its saves.
            std::string error;
            if (!prepareDataDirectory(m_options.dataDir, error)) {
                std::fprintf(stderr, "battledriver: %s\n", error.c_str());
                return false;
            }
            files->setWritablePath(m_options.dataDir);
        }
        if (!m_options.screenshotDir.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(m_options.screenshotDir, ec);
        }

        CCLogSetLevelSink([this](CCLogLevel level, const std::string& line) {
            // Debug lines tell what the game does, and what a library said on its own: no error.
            if (level == kCCLogDebug)
                return;
            // Without a sound card the battle plays silently, as the game does: what the audio
            // device said (when the first sound opens it) is a warning on the terminal, not an
            // error of the battle.
            for (const char* noSound :
                 {"SimpleAudioEngine: no audio (", "SimpleAudioEngine: cannot open the audio device ("})
                if (line.rfind(noSound, 0) == 0)
                    return;
            // A file refused for its size is as unusable as a missing one.
            for (const char* bad : {"cannot", "missing", "failed", "refusing"})
                if (line.find(bad) != std::string::npos) {
                    m_errorLogged = true;
                    break;
                }
        });

        if (!m_options.windowed)
            CCTime::setFakeFrameClock(kFakeEpochSeconds);
        m_view = CCEGLView::sharedOpenGLView();
        const bool ready = m_options.windowed
                               ? m_view->initWindowed("Five Tigers battle", m_options.frameWidth, m_options.frameHeight)
                               : m_view->initHeadless(m_options.frameWidth, m_options.frameHeight);
        if (!ready) {
            if (m_view->hasNoDisplay())
                std::fprintf(stderr, "battledriver: cannot open a window (no display)\n");
            else
                std::fprintf(stderr, "battledriver: cannot open a %dx%d window\n", m_options.frameWidth,
                             m_options.frameHeight);
            return false;
        }
        // A window plays the sounds; a headless run has none to play.
        if (m_options.windowed)
            CocosDenshion::SimpleAudioEngine::sharedEngine()->useBackend(CocosDenshion::createPlatformAudioBackend());
        m_app = launchGame();
        // The title scene starts as it does in the game.
        tick();

        m_pilot = new AutoPilot();
        const bool personPlays = m_options.windowed && !m_options.autoPlayWindowed;
        if (personPlays) {
            m_keys = KeyboardControls::create();
            m_keys->retain();
            m_keys->attach(m_view);
        } else {
            // The controls poll at priority 0; the battle's tick is a selector, run after updates.
            CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(m_pilot, 1, false);
        }
        return true;
    }

    void finish()
    {
        if (m_keys) {
            m_keys->detach();
            m_keys->release();
            m_keys = nullptr;
        }
        if (CCDirector::sharedDirector()->getScheduler())
            CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(m_pilot);
        m_pilot->release();
        m_pilot = nullptr;
        CCLogSetSink(nullptr);
        // The screens and the player data live for the process, as in the game; only the files go.
        m_app.reset();
        if (!m_tempDataDir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(m_tempDataDir, ec);
        }
    }

    // One frame: at the fixed battle step on the fake clock, or paced by the real clock in a window.
    void tick()
    {
        // A quit signal ends the run before the next frame, in a window as headless.
        if (CCApplication::quitRequested()) {
            m_stopped = true;
            return;
        }
        CCDirector* director = CCDirector::sharedDirector();
        if (!m_options.windowed) {
            CCTime::advanceFakeTime(kTickMicros);
            director->mainLoopWithDelta(kTickSeconds);
            return;
        }
        if (!m_view->pollEvents() || director->isEnding()) {
            m_stopped = true;
            return;
        }
        const long long interval = static_cast<long long>(director->getAnimationInterval() * 1000000.0);
        if (m_nextFrame == 0)
            m_nextFrame = CCTime::monotonicMicros();
        m_nextFrame += interval;
        director->mainLoop();
        const long long now = CCTime::monotonicMicros();
        if (m_nextFrame > now)
            CCTime::sleepMicros(m_nextFrame - now);
        else
            m_nextFrame = now;
    }

    // Repeats of a battle keep their own pictures: the second is battle-L-SS-r2-TICK.png.
    void screenshot(int level, int subLevel, int repeat, int tickNo, const char* suffix)
    {
        char name[96];
        char round[16] = "";
        if (repeat > 0)
            std::snprintf(round, sizeof round, "r%d-", repeat + 1);
        std::snprintf(name, sizeof name, "/battle-%d-%02d-%s%06d%s.png", level, subLevel, round, tickNo, suffix);
        const std::string path = m_options.screenshotDir + name;
        // The view has logged the file and the reason; the next pictures would only fail alike.
        if (!m_view->saveFrameToPNG(path.c_str())) {
            m_errorLogged = true;
            m_screenshotsFailed = true;
        }
    }

    // Starts the battle as the hero choice does, plays it to its panel and leaves it; repeat
    // counts from 0.
    BattleOutcome playBattle(int level, int subLevel, int repeat)
    {
        seedRandom(m_options.seed);
        GameLayer* game = startChosenBattle(level, subLevel, m_options.heroId, m_options.partnerId);
        m_pilot->fly(game);
        BattleWatch watch(game, level, subLevel);
        const bool shots = !m_options.screenshotDir.empty() && m_options.screenshotEvery > 0;
        int frame = 0;
        int panelFrames = 0;
        for (;;) {
            tick();
            if (m_stopped)
                break;
            ++frame;
            watch.afterTick(frame);
            if (shots && !m_screenshotsFailed && frame % m_options.screenshotEvery == 0)
                screenshot(level, subLevel, repeat, frame, "");
            if (watch.panelReady()) {
                if (!m_options.windowed || ++panelFrames >= kWindowedResultFrames)
                    break;
            } else if (frame >= m_options.tickCap) {
                break;
            }
        }
        if (shots && !m_stopped && !m_screenshotsFailed)
            screenshot(level, subLevel, repeat, frame, "-end");
        m_pilot->fly(nullptr);
        if (!m_stopped) {
            watch.leave(frame);
            // The scene switch and the autorelease pool's drain happen on the next frames.
            tick();
            tick();
        } else {
            watch.stop(frame);
        }
        // Decoded images kept for later screens are a cache within its own budget, not the
        // battle's memory, so they do not count.
        const std::size_t kept = CCTextureCache::sharedTextureCache()->unusedDecodedImageBytes();
        const std::size_t heap = heapInUse();
        watch.outcome().heapAfter = heap > kept ? heap - kept : 0;
        return watch.outcome();
    }

    const DriverOptions& m_options;
    CCEGLView* m_view = nullptr;
    std::unique_ptr<AppDelegate> m_app;
    AutoPilot* m_pilot = nullptr;
    KeyboardControls* m_keys = nullptr;
    std::string m_tempDataDir;
    // The game logged an error (already on the terminal, as it logged it): the run fails.
    bool m_errorLogged = false;
    // A screenshot could not be written: no more are taken.
    bool m_screenshotsFailed = false;
    long long m_nextFrame = 0;
    // The window was closed or a quit signal came: no more frames.
    bool m_stopped = false;
};

} // namespace

std::size_t heapInUse()
{
#if defined(FT_DRIVER_ASAN)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

bool parseNumberList(const std::string& text, int low, int high, std::vector<int>& out)
{
    if (text.empty())
        return false;
    std::stringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        const std::size_t dash = item.find('-');
        int a = 0, b = 0;
        if (dash == std::string::npos) {
            if (!parseInt(item, low, high, a))
                return false;
            b = a;
        } else if (!parseInt(item.substr(0, dash), low, high, a) || !parseInt(item.substr(dash + 1), low, high, b) ||
                   b < a) {
            return false;
        }
        for (int v = a; v <= b; ++v)
            out.push_back(v);
    }
    return !out.empty() && text.back() != ',';
}

bool parseDriverOptions(int argc, const char* const argv[], DriverOptions& options, std::string& error)
{
    std::vector<int> levels{1}, subLevels{1};
    bool all = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) { return takeOptionValue(argc, argv, i, out, error); };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--all") {
            all = true;
        } else if (arg == "--strong") {
            options.strong = true;
        } else if (arg == "--require-all-waves") {
            options.requireAllWaves = true;
        } else if (arg == "--windowed") {
            options.windowed = true;
        } else if (arg == "--auto") {
            options.autoPlayWindowed = true;
        } else if (arg == "--level" || arg == "--levels") {
            levels.clear();
            if (!value(v) || !parseNumberList(v, 1, LevelRecords::kLevelCount, levels)) {
                error = error.empty() ? "bad level list: " + v : error;
                return false;
            }
        } else if (arg == "--sub" || arg == "--subs") {
            subLevels.clear();
            if (!value(v) || !parseNumberList(v, 1, LevelRecords::kSubLevelCount, subLevels)) {
                error = error.empty() ? "bad sub-level list: " + v : error;
                return false;
            }
        } else if (arg == "--hero") {
            if (!value(v) || !parseInt(v, kActorFirstHero, kActorLastHero, options.heroId)) {
                error = error.empty() ? "the hero is 1 to 5" : error;
                return false;
            }
        } else if (arg == "--partner") {
            if (!value(v) || !parseInt(v, 0, kActorLastHero, options.partnerId)) {
                error = error.empty() ? "the partner is 0 (none) to 5" : error;
                return false;
            }
        } else if (arg == "--seed") {
            int seed = 0;
            if (!value(v) || !parseInt(v, 0, 2147483647, seed)) {
                error = error.empty() ? "the seed is a number from 0" : error;
                return false;
            }
            options.seed = static_cast<unsigned>(seed);
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--golden") {
            if (!value(options.goldenFile))
                return false;
        } else if (arg == "--repeat") {
            if (!value(v) || !parseInt(v, 1, 100000, options.repeat)) {
                error = error.empty() ? "--repeat takes a count from 1" : error;
                return false;
            }
        } else if (arg == "--tick-cap") {
            if (!value(v) || !parseInt(v, 1, 100000000, options.tickCap)) {
                error = error.empty() ? "--tick-cap takes a count from 1" : error;
                return false;
            }
        } else if (arg == "--screenshots") {
            if (!value(options.screenshotDir))
                return false;
        } else if (arg == "--every") {
            if (!value(v) || !parseInt(v, 1, 100000000, options.screenshotEvery)) {
                error = error.empty() ? "--every takes a count from 1" : error;
                return false;
            }
        } else if (arg == "--size") {
            if (!value(v) || !parseFrame(v, options.frameWidth, options.frameHeight)) {
                error = error.empty() ? "--size takes WxH" : error;
                return false;
            }
        } else if (arg == "--data-dir") {
            if (!value(options.dataDir))
                return false;
        } else if (arg == "--resources") {
            if (!value(options.resourcesDir))
                return false;
        } else if (arg == "--max-heap-growth") {
            int percent = 0;
            if (!value(v) || !parseInt(v, 0, 100000, percent)) {
                error = error.empty() ? "--max-heap-growth takes a percentage" : error;
                return false;
            }
            options.maxHeapGrowth = percent;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    if (!options.screenshotDir.empty() && options.screenshotEvery == 0)
        options.screenshotEvery = 60;
    if (options.partnerId == options.heroId) {
        error = "the partner must be another hero than the main one";
        return false;
    }
    if (all) {
        levels = {1, 2, 3, 4, 5, 6, 7};
        subLevels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    }
    options.battles.clear();
    for (int level : levels)
        for (int subLevel : subLevels)
            options.battles.emplace_back(level, subLevel);
    return true;
}

std::string driverUsage(const char* program)
{
    std::string usage = "usage: ";
    usage += program;
    usage += R"( [options]
Plays battles of Five Tigers and prints one line per battle: won or lost, ticks to the decision,
waves released, kills, bosses felled, score, heap in use after leaving the battle.
  --level LIST        levels to play, e.g. 3, 1-7 or 1,4 (default 1)
  --sub LIST          sub-levels of each level (default 1)
  --all               all 70 sub-levels
  --hero N            main hero 1..5 (default 1)
  --partner N         partner hero 0..5, 0 for none (default 0)
  --seed N            seed of the game's generator, set before each battle (default 1)
  --strong            raise every hero's level and stats to 90 first; a battle not won fails the run
  --require-all-waves fail when a battle ends with waves not released
  --repeat N          play each battle N times in a row, each from the same seed and a fresh
                      self-playing hero, so the repeats play alike
  --trace             after each battle, print a hash of every actor's type, position, action
                      and hit points on every tick (equal hashes: the battles played alike)
  --golden FILE       fail when a battle played is not in the golden table FILE or plays otherwise
                      than its line says (result, ticks, trace); the message gives the line as played
  --tick-cap N        frames a battle may last before it is left undecided (default 36000)
  --screenshots DIR   write PNG screenshots into DIR (with --every, default every 60 frames)
  --every N           screenshot every N frames
  --max-heap-growth P fail when the heap after the last battle exceeds that after the first by P %
  --windowed          play in a window at normal speed with the keyboard
  --auto              with --windowed: watch the hero play by itself
  --size WxH          frame size (default 1136x640)
  --data-dir DIR      keep the saves there (default: a fresh temporary directory, removed at the end)
  --resources DIR     the game's resources (default: FIVETIGERS_RESOURCES, then Resources beside the program)
A battle cut short (the window closed, or TERM, INT or HUP) is printed as stopped and the run
ends there.
Exit code: 0 when every battle ran (and, with --strong, was won) and no error was logged; 1
otherwise, and after a quit signal; 2 for bad options.
)";
    return usage;
}

int runBattles(const DriverOptions& options, const std::string& executableDir, std::vector<BattleOutcome>* outcomes)
{
    std::vector<BattleOutcome> local;
    Driver driver(options);
    return driver.run(executableDir, outcomes ? *outcomes : local);
}

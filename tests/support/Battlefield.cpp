/*
 * Builds a real battle for tests and lets the test drive it one tick at a time. loadSubLevel
 * creates a retained scene holding a GameLayer, has the layer prepare the sub-level's field, and
 * attaches two helpers. The first is a ticker node scheduled on the layer, which turns each
 * director frame into one call of the world's step. The second is a watcher registered as the
 * world's observer, which passes tick starts and each actor's step to the test's onTick and
 * aroundStep. step drives the director at 1/60 s. TearDown checks the log lines collected since
 * SetUp, then detaches the watcher before the scene is released.
 */
#include "Battlefield.h"

#include <filesystem>

#include "ActorCatalog.h"
#include "BattleObserver.h"
#include "CCCommon.h"
#include "GEnemy.h"
#include "GPlayer.h"
#include "GWeapon.h"
#include "GameBgLayer.h"
#include "GameHelpers.h"
#include "GameLayer.h"

using namespace cocos2d;

// Runs the battle tick from the engine's per-frame updates, where the battle's own loop runs.
class BattlefieldTicker final : public CCNode {
public:
    explicit BattlefieldTicker(Battlefield* field) : m_field(field) {}
    // Runs on every director frame once loadSubLevel has called scheduleUpdate; dt is the
    // director's delta, 1/60 s when driven by step.
    void update(float dt) override { m_field->battleTick(dt); }

private:
    // Not owned; the ticker never deletes it.
    Battlefield* m_field;
};

// Hands the world's observer hooks to the test's onTick and aroundStep.
class BattlefieldWatcher final : public BattleObserver {
public:
    explicit BattlefieldWatcher(Battlefield* field) : m_field(field) {}
    void tickStarted() override
    {
        // The callback sees the count before the increment, so the first tick reports 0 and ticks
        // then equals the number of ticks started.
        if (m_field->onTick)
            m_field->onTick(m_field->ticks);
        ++m_field->ticks;
    }
    void aroundStep(PPActor* actor, bool after) override
    {
        if (m_field->aroundStep)
            m_field->aroundStep(actor, after);
    }

private:
    Battlefield* m_field;
};

// Set here rather than in SetUp because EngineFixture::SetUp passes these fields to useFrame, and
// a derived test's constructor can still overwrite them first.
Battlefield::Battlefield()
{
    frameW = 1136;
    frameH = 640;
    designW = 568;
    designH = 320;
}

void Battlefield::SetUp()
{
    EngineFixture::SetUp();
    resetScreenMetricsForTests();
    getScreenType();
    // Also cleared in TearDown, so each test's loadSubLevel preloads into an empty cache.
    GameLayer::resetAnimationCacheForTests();
    seed(kDefaultSeed);
    // TearDown removes this sink before it checks the collected lines.
    CCLogSetSink([this](const std::string& line) { logLines.push_back(line); });
}

void Battlefield::seed(unsigned value) { seedRandom(value); }

void Battlefield::loadSubLevel(int level, int subLevel)
{
    // ASSERT_EQ returns from this function on failure, so a second call builds nothing.
    ASSERT_EQ(scene, nullptr) << "loadSubLevel runs once per test";
    // Layout changes after SetUp must be seen by the screen metrics before anything is placed.
    resetScreenMetricsForTests();
    getScreenType();

    scene = CCScene::create();
    // create returns an autoreleased scene; this retain keeps it until CC_SAFE_RELEASE_NULL in
    // TearDown.
    scene->retain();
    game = GameLayer::create();
    scene->addChild(game);
    game->preloadAnimations();
    bg = game->prepareField(level, subLevel);
    game->world.releasesWaves = false;
    m_watcher = std::make_unique<BattlefieldWatcher>(this);
    // The world holds only the raw pointer; m_watcher owns it, and TearDown removes it from the
    // world before resetting it.
    game->world.addObserver(m_watcher.get());
    // Aliases of the world's arrays, not retained: valid only while game lives.
    heroes = game->world.players.array;
    enemies = game->world.enemies.array;
    projectiles = game->world.weapons.array;

    BattlefieldTicker* ticker = new BattlefieldTicker(this);
    ticker->init();
    // The layer's addChild then keeps the ticker alive, so it goes away with the layer.
    ticker->autorelease();
    game->addChild(ticker);
    ticker->scheduleUpdate();

    CCDirector::sharedDirector()->runWithScene(scene);
}

void Battlefield::step(int n)
{
    // Each frame normally yields one battleTick, so step(60) covers one second of game time.
    for (int i = 0; i < n; ++i)
        CCDirector::sharedDirector()->mainLoopWithDelta(1.0f / 60.0f);
}

GPlayer* Battlefield::addHero(int heroId, float px, float py, bool controlled)
{
    return game->world.addHero(heroId, px, py, false, controlled);
}

GEnemy* Battlefield::addEnemy(int type, float px, float py, int bossLevel)
{
    return game->world.addEnemy(type, px, py, bossLevel);
}

GPlayer* Battlefield::hero(unsigned i) const
{
    // Out-of-range indices, or a call before loadSubLevel, give nullptr instead of an array error.
    return heroes && i < heroes->count() ? static_cast<GPlayer*>(heroes->objectAtIndex(i)) : nullptr;
}

GEnemy* Battlefield::enemy(unsigned i) const
{
    return enemies && i < enemies->count() ? static_cast<GEnemy*>(enemies->objectAtIndex(i)) : nullptr;
}

void Battlefield::battleTick(float dt) { game->world.step(dt); }

bool Battlefield::saveFrame(const std::string& path)
{
    // For "out/frame.png" the directory "out" is created first; a bare file name has an empty
    // parent and skips this.
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent);
    return CCEGLView::sharedOpenGLView()->saveFrameToPNG(path.c_str());
}

std::vector<unsigned char> Battlefield::renderFrame(const std::string& path, int* width, int* height)
{
    *width = *height = 0;
    if (!saveFrame(path))
        return {};
    CCImage image;
    if (!image.initWithImageFile(path.c_str()))
        return {};
    *width = image.getWidth();
    *height = image.getHeight();
    return image.getData();
}

void Battlefield::TearDown()
{
    CCLogSetSink(nullptr);
    for (const std::string& line : logLines) {
        bool allowed = false;
        for (const std::string& text : allowedLogText)
            allowed = allowed || line.find(text) != std::string::npos;
        // Matching is by case-sensitive substring: "texture missing" fails the test unless some
        // entry of allowedLogText occurs in that line.
        if (!allowed && (line.find("cannot") != std::string::npos || line.find("missing") != std::string::npos ||
                         line.find("failed") != std::string::npos))
            ADD_FAILURE() << "unexpected log line: " << line;
    }
    // The world's lists go with the layer.
    if (game)
        game->world.removeObserver(m_watcher.get());
    m_watcher.reset();
    heroes = enemies = projectiles = nullptr;
    // Releasing the scene frees the layer, its ticker and the world's arrays, so the aliases were
    // cleared just before.
    CC_SAFE_RELEASE_NULL(scene);
    game = nullptr;
    bg = nullptr;
    onTick = nullptr;
    aroundStep = nullptr;
    GameLayer::resetAnimationCacheForTests();
    resetScreenMetricsForTests();
    EngineFixture::TearDown();
}

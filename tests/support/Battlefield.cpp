#include "Battlefield.h"

#include <filesystem>

#include "CCCommon.h"
#include "GameBgLayer.h"
#include "GameHelpers.h"
#include "GameLayer.h"

using namespace cocos2d;

// Runs the battle tick from the engine's per-frame updates, where the battle's own loop runs.
class BattlefieldTicker final : public CCNode {
public:
    explicit BattlefieldTicker(Battlefield* field) : m_field(field) {}
    void update(float dt) override { m_field->battleTick(dt); }

private:
    Battlefield* m_field;
};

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
    GameLayer::resetAnimationCacheForTests();
    seed(kDefaultSeed);
    CCLogSetSink([this](const std::string& line) { logLines.push_back(line); });
}

void Battlefield::seed(unsigned value)
{
    seedRandom(value);
}

void Battlefield::loadSubLevel(int level, int subLevel)
{
    ASSERT_EQ(scene, nullptr) << "loadSubLevel runs once per test";
    // Layout changes after SetUp must be seen by the screen metrics before anything is placed.
    resetScreenMetricsForTests();
    getScreenType();

    scene = CCScene::create();
    scene->retain();
    game = GameLayer::create();
    scene->addChild(game);
    game->preloadAnimations();
    GameLayer::currentLevel = level;
    GameLayer::currentSubLevel = subLevel;

    projectiles = CCArray::create();
    projectiles->retain();
    enemies = CCArray::create();
    enemies->retain();
    heroes = CCArray::create();
    heroes->retain();

    bg = GameBgLayer::create();
    bg->loadLevelData(level, subLevel, game);
    game->addChild(bg, -1000, 1001);

    BattlefieldTicker* ticker = new BattlefieldTicker(this);
    ticker->init();
    ticker->autorelease();
    game->addChild(ticker);
    ticker->scheduleUpdate();

    CCDirector::sharedDirector()->runWithScene(scene);
}

void Battlefield::step(int n)
{
    for (int i = 0; i < n; ++i)
        CCDirector::sharedDirector()->mainLoopWithDelta(1.0f / 60.0f);
}

void Battlefield::battleTick(float dt)
{
    (void)dt;
    if (onTick)
        onTick(ticks);
    ++ticks;
}

bool Battlefield::saveFrame(const std::string& path)
{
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
        if (!allowed && (line.find("cannot") != std::string::npos || line.find("missing") != std::string::npos ||
                         line.find("failed") != std::string::npos))
            ADD_FAILURE() << "unexpected log line: " << line;
    }
    // The actors' display nodes belong to the layer; the lists hold the battle's own references.
    CC_SAFE_RELEASE_NULL(heroes);
    CC_SAFE_RELEASE_NULL(enemies);
    CC_SAFE_RELEASE_NULL(projectiles);
    CC_SAFE_RELEASE_NULL(scene);
    game = nullptr;
    bg = nullptr;
    onTick = nullptr;
    GameLayer::resetAnimationCacheForTests();
    resetScreenMetricsForTests();
    EngineFixture::TearDown();
}

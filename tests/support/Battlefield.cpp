#include "Battlefield.h"

#include <filesystem>

#include "ActorCatalog.h"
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

namespace {

// Strength factor of each enemy type in tenths, as a wave release applies it.
const int kStrengthFactor[kActorLastEnemy - kActorFirstEnemy + 1] = {12, 13, 10, 15, 20, 18, 25, 25,
                                                                      25, 25, 20, 20, 20, 25, 25, 25};

// Appends an actor's newly fired projectiles to the battle's list and empties its own. Heroes and
// enemies alike hand a projectile over with its creation reference, which the list takes over.
void moveProjectiles(CCArray* fired, CCArray* projectiles)
{
    if (!fired || fired->count() == 0)
        return;
    for (unsigned i = 0; i < fired->count(); ++i) {
        CCObject* projectile = fired->objectAtIndex(i);
        projectiles->addObject(projectile);
        projectile->release();
    }
    fired->removeAllObjects();
}

} // namespace

GPlayer* Battlefield::addHero(int heroId, float px, float py, bool controlled)
{
    GPlayer* h = new GPlayer();
    h->setControlled(controlled);
    h->setBgLayer(bg);
    h->setAction(HeroAction::Stand);
    h->init(GameLayer::animationForType(heroId), heroId, game);
    h->PPActor::update();
    h->setPosition(px, py);
    h->setFlipX(false);
    h->setEnemies(enemies);
    h->setWeapons(projectiles);
    heroes->addObject(h);
    h->release();
    for (unsigned i = 0; i < heroes->count(); ++i)
        static_cast<GPlayer*>(heroes->objectAtIndex(i))->setPlayers(heroes);
    return h;
}

GEnemy* Battlefield::addEnemy(int type, float px, float py, int bossLevel)
{
    const int level = GameLayer::currentLevel, subLevel = GameLayer::currentSubLevel;
    const int base =
        EnemyStrength[level - 1] + ((EnemyStrength[level] - EnemyStrength[level - 1]) * (subLevel - 1)) / 8;
    int value = type >= kActorFirstEnemy && type <= kActorLastEnemy ? base * kStrengthFactor[type - kActorFirstEnemy] / 10
                                                                     : 100;
    if (bossLevel > 0)
        value *= 2;
    GEnemy* e = new GEnemy();
    e->setBgLayer(bg);
    e->setHp(static_cast<float>(value));
    e->setAction(EnemyAction::Idle);
    e->init(GameLayer::animationForType(type), type, game);
    e->setPosition(px, py);
    e->setAttack(value / 10 + 1);
    e->setBoss(bossLevel > 0);
    if (bossLevel >= 2)
        e->setStrength(bossLevel);
    e->setFlipX(true);
    e->PPActor::update();
    e->setPlayers(heroes);
    enemies->addObject(e);
    e->release();
    e->setEnemyList(enemies);
    return e;
}

GPlayer* Battlefield::hero(unsigned i) const
{
    return heroes && i < heroes->count() ? static_cast<GPlayer*>(heroes->objectAtIndex(i)) : nullptr;
}

GEnemy* Battlefield::enemy(unsigned i) const
{
    return enemies && i < enemies->count() ? static_cast<GEnemy*>(enemies->objectAtIndex(i)) : nullptr;
}

void Battlefield::battleTick(float dt)
{
    if (onTick)
        onTick(ticks);
    ++ticks;
    bg->updateScenery();

    // Heroes: the main hero, then partners, each partner deciding before its own step.
    for (unsigned i = 0; i < heroes->count(); ++i) {
        GPlayer* h = static_cast<GPlayer*>(heroes->objectAtIndex(i));
        if (aroundStep)
            aroundStep(h, false);
        if (i > 0) {
            if (h->shownHp <= 0 && !h->dead) {
                h->dead = true;
                h->tickCount = 0;
            }
            h->autoPlay();
        }
        h->update(dt);
        if (aroundStep)
            aroundStep(h, true);
        // A fallen partner stays on the last frame of its fall.
        if (!(i > 0 && h->dead && h->action == HeroAction::KnockDown && h->step == actorLastStep(h->type, HeroAction::KnockDown)))
            h->PPActor::update();
        moveProjectiles(h->projectiles, projectiles);
    }

    for (unsigned i = 0; i < enemies->count(); ++i) {
        GEnemy* e = static_cast<GEnemy*>(enemies->objectAtIndex(i));
        if (aroundStep)
            aroundStep(e, false);
        e->think();
        const bool stays = e->updateState(dt);
        if (aroundStep)
            aroundStep(e, true);
        if (!stays) {
            e->hide();
            enemies->removeObjectAtIndex(i);
            --i;
            continue;
        }
        e->PPActor::update();
        moveProjectiles(e->projectiles, projectiles);
    }

    for (unsigned i = 0; i < projectiles->count(); ++i) {
        GWeapon* w = static_cast<GWeapon*>(projectiles->objectAtIndex(i));
        if (aroundStep)
            aroundStep(w, false);
        const bool flies = w->advance();
        if (aroundStep)
            aroundStep(w, true);
        if (!flies) {
            w->hide();
            projectiles->removeObjectAtIndex(i);
            --i;
            continue;
        }
        w->PPActor::update();
    }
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
    aroundStep = nullptr;
    GameLayer::resetAnimationCacheForTests();
    resetScreenMetricsForTests();
    EngineFixture::TearDown();
}

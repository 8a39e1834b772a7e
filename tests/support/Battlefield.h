#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"

class BattleObserver;
class GameBgLayer;
class GameLayer;
class GEnemy;
class GPlayer;
class GWeapon;
class PPActor;

// A real sub-level loaded headless for battle tests: the generated animations preloaded, a
// GameLayer as the battle's layer with its battlefield set up by the battle's own
// GameLayer::prepareField (background, world, camera start; the waves held back: the test places
// the actors), a seeded generator, and step(n), which runs n
// ticks of the world's own step through the engine's frame loop (so effects and the autorelease
// pool behave as in the game).
class Battlefield : public EngineFixture {
protected:
    // The seed every battle test starts from unless it chooses its own.
    static constexpr unsigned kDefaultSeed = 12345u;

    // Defaults to the wide phone layout (a 1136 x 640 frame showing the 568 x 320 design); set
    // frameW/frameH/designW/designH before calling SetUp for another.
    Battlefield();
    void SetUp() override;
    void TearDown() override;

    // Builds the battle's layer in a running scene with that sub-level's battlefield, as the
    // battle sets it up (GameLayer::prepareField). Call once per test, after any change of layout.
    void loadSubLevel(int level, int subLevel);

    // A hero of type heroId (1..5) on the field, set up by the battle's own set-up, at (x, y)
    // screen points facing right; the first one added is the main hero. Controlled heroes are
    // steered by the test; the others by their partner logic.
    GPlayer* addHero(int heroId, float x, float y, bool controlled = true);
    // An enemy set up by the battle's own set-up, with the current sub-level's strength, at
    // (x, y) screen points facing left; bossLevel as in the level tables. Add the heroes first:
    // an enemy takes the main hero as its target when it is set up.
    GEnemy* addEnemy(int type, float x, float y, int bossLevel = 0);

    // Advances n battle ticks of 1/60 s each: the world's step (BattleWorld::step, the one the
    // battle runs), with onTick and aroundStep called from its observer hooks. The main hero's
    // fall does not stop the field: that is the battle loop's sequence around the step, and the
    // test decides.
    void step(int n = 1);
    // Called at the start of every tick with the tick's number (0 for the first).
    std::function<void(int tick)> onTick;
    // Called just before (after = false) and just after (after = true) each actor's own step in a
    // tick (GPlayer::update with a partner's autoPlay, GEnemy::think with updateState,
    // GWeapon::advance), before its frame step: a test sees the boxes that step tested hits with.
    std::function<void(PPActor* actor, bool after)> aroundStep;
    // Battle ticks run so far.
    int ticks = 0;

    // Re-seeds the game's generator (the fixture seeds it with kDefaultSeed in SetUp).
    void seed(unsigned value);

    // Renders the running scene to a PNG (the headless backend's software renderer).
    bool saveFrame(const std::string& path);
    // The frame as RGBA pixels, rendered through a PNG at path.
    std::vector<unsigned char> renderFrame(const std::string& path, int* width, int* height);

    // Log lines containing one of these are allowed; any other line that says "cannot", "missing"
    // or "failed" fails the test at TearDown.
    std::vector<std::string> allowedLogText;
    std::vector<std::string> logLines;

    GPlayer* hero(unsigned i) const;
    GEnemy* enemy(unsigned i) const;

    cocos2d::CCScene* scene = nullptr;
    GameLayer* game = nullptr;
    GameBgLayer* bg = nullptr;
    // The world's lists (the battle's players, enemies and weapons), seen here: the heroes on the
    // field, main hero first (GPlayer); the enemies in order of arrival (GEnemy), an enemy whose
    // state step reports it finished leaving at the tick's sweep; the projectiles in flight
    // (GWeapon).
    cocos2d::CCArray* heroes = nullptr;
    cocos2d::CCArray* enemies = nullptr;
    cocos2d::CCArray* projectiles = nullptr;

private:
    friend class BattlefieldTicker;
    friend class BattlefieldWatcher;
    void battleTick(float dt);
    std::unique_ptr<BattleObserver> m_watcher;
};

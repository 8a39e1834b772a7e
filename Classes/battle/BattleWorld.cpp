#include "BattleWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "ActorCatalog.h"
#include "ActorTypes.h"
#include "BattleObserver.h"
#include "CombatRules.h"
#include "GameBgLayer.h"
#include "GameHelpers.h"
#include "GameLayer.h"
#include "GameSave.h"
#include "PlayerInfo.h"

using namespace cocos2d;

namespace {

// Strength factor of enemy types 6..21, in tenths.
constexpr int kStrengthFactor[16] = {12, 13, 10, 15, 20, 18, 25, 25, 25, 25, 20, 20, 20, 25, 25, 25};
// Level 7 closes the game: its victory has music of its own. Sub-level 10 closes a level.
constexpr int kLastLevel = 7;
constexpr int kLastSubLevel = 10;
// The n of "bg%d_1.mp3" each level's first wave plays.
constexpr int kFirstWaveMusic[kLastLevel] = {1, 1, 3, 3, 5, 6, 6};
// What a wave with a boss brings on each level, on its release and every release after it in
// the battle: the music it switches to, or a sound, or nothing (null).
struct BossWaveCue {
    const char* music;
    const char* effect;
};
constexpr BossWaveCue kBossWaveCues[kLastLevel] = {
    {"bg1_2.mp3", nullptr}, {"bg1_2.mp3", nullptr}, {nullptr, "laugh.mp3"}, {nullptr, nullptr},
    {"bg6_2.mp3", nullptr}, {nullptr, nullptr},     {"bg7_2.mp3", nullptr},
};
// Enemies still on the field that may be bosses holding the next wave back: a boss wave has at
// most three.
constexpr unsigned kMostBosses = 3;
constexpr int kVictoryTicks = 100;
constexpr int kVictoryPoseTick = 40;
constexpr int kVictorySaveTick = 39;
constexpr int kGameOverTicks = 100;
// Each slow-motion tick of the victory lasts at least this long.
constexpr long long kSlowMotionMicros = 100000;

std::string firstWaveMusic(int level)
{
    char name[32];
    snprintf(name, sizeof name, "bg%d_1.mp3", kFirstWaveMusic[std::clamp(level, 1, kLastLevel) - 1]);
    return name;
}

} // namespace

void BattleWorld::begin(CCNode* layer, GameBgLayer* background)
{
    end();
    m_layer = layer;
    bg = background;
    level = bg->level;
    subLevel = bg->subLevel;
    kills = 0;
    won = false;
    victoryTicks = 0;
    resultTicks = 0;
    gameOverTicks = 0;
    reviveCount = 0;
    bossWave = false;
    currentMusic.clear();
    wantedMusic.clear();
    weapons.create();
    enemies.create();
    players.create();
}

void BattleWorld::end()
{
    for (GPlayer* h : players)
        h->hide();
    for (GEnemy* e : enemies)
        e->hide();
    players.drop();
    enemies.drop();
    weapons.drop();
    hero = nullptr;
}

int BattleWorld::enemyValue(int type, int levelNumber, int subLevelNumber)
{
    if (!isEnemyType(type))
        return 100;
    const int base = CombatRules::enemyStrengthInEighths(levelNumber, subLevelNumber);
    return (base * kStrengthFactor[type - kActorFirstEnemy]) / 10;
}

BattleWorld::EnemyStats BattleWorld::enemyStats(int type, int levelNumber, int subLevelNumber, int bossLevel)
{
    int value = enemyValue(type, levelNumber, subLevelNumber);
    if (bossLevel > 0)
        value *= 2;
    return {value, value / 10 + 1};
}

GPlayer* BattleWorld::addHero(int id, float px, float py, bool flipX, bool controlled)
{
    GPlayer* h = new GPlayer();
    h->setControlled(controlled);
    h->setBgLayer(bg);
    h->setAction(HeroAction::Stand);
    h->init(GameLayer::animationForType(id), id, m_layer);
    h->PPActor::update();
    h->setFlipX(flipX);
    h->setPosition(px, py);
    h->setEnemies(enemies.array);
    h->setWeapons(weapons.array);
    h->setPlayers(players.array);
    players.adopt(h);
    if (!hero)
        hero = h;
    return h;
}

GEnemy* BattleWorld::addEnemy(int type, float px, float py, int bossLevel)
{
    return addEnemy(type, px, py, bossLevel, enemyStats(type, level, subLevel, bossLevel));
}

GEnemy* BattleWorld::addEnemy(int type, float px, float py, int bossLevel, EnemyStats stats)
{
    GEnemy* e = new GEnemy();
    e->setBgLayer(bg);
    e->setHp(static_cast<float>(stats.value));
    e->setAction(EnemyAction::Idle);
    e->init(GameLayer::animationForType(type), type, m_layer);
    e->setPosition(px, py);
    e->setAttack(stats.attack);
    e->setBoss(bossLevel > 0);
    if (bossLevel >= 2)
        e->setStrength(bossLevel);
    e->setFlipX(true);
    e->PPActor::update();
    e->setPlayers(players.array);
    enemies.adopt(e);
    e->setEnemyList(enemies.array);
    return e;
}

bool BattleWorld::spawnNextWave()
{
    if (!bg || !isOn())
        return false;
    if (bg->waveIndex == 0) {
        bossWave = false;
        wantedMusic = firstWaveMusic(level);
    }
    CCArray* wave = bg->nextWave();
    if (!wave)
        return false;

    for (CCObject* object : *wave) {
        CCArray* entry = static_cast<CCArray*>(object);
        if (entry->count() < 4)
            continue;
        const int type = static_cast<CCString*>(entry->objectAtIndex(0))->intValue();
        const float x = static_cast<CCString*>(entry->objectAtIndex(1))->floatValue();
        const float y = static_cast<CCString*>(entry->objectAtIndex(2))->floatValue();
        const int bossLevel = static_cast<CCString*>(entry->objectAtIndex(3))->intValue();
        // The tables place enemies on the battlefield; the field is stepped in screen points.
        addEnemy(type, x - bg->cameraX, y, bossLevel);
        if (bossLevel > 0)
            bossWave = true;
    }

    if (bossWave && level >= 1 && level <= kLastLevel) {
        const BossWaveCue& cue = kBossWaveCues[level - 1];
        if (cue.music)
            wantedMusic = cue.music;
        if (cue.effect)
            playEffect(cue.effect);
    }
    if (wantedMusic != currentMusic) {
        playMusic(wantedMusic.c_str());
        currentMusic = wantedMusic;
    }
    return true;
}

void BattleWorld::addObserver(BattleObserver* observer)
{
    if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void BattleWorld::removeObserver(BattleObserver* observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void BattleWorld::notifyAround(PPActor* actor, bool after)
{
    for (BattleObserver* observer : m_observers)
        observer->aroundStep(actor, after);
}

void BattleWorld::step(float dt)
{
    for (BattleObserver* observer : m_observers)
        observer->tickStarted();
    bg->updateScenery();
    for (BattleObserver* observer : m_observers)
        observer->sceneryStepped(bg);

    if (hero) {
        notifyAround(hero, false);
        hero->update(dt);
        notifyAround(hero, true);
        hero->PPActor::update();
    }
    if (victoryTicks == 0 && !won)
        checkBosses();
    if (hero)
        takeProjectiles(hero->projectiles);

    // The lists may grow while they are walked (projectiles join after their shooter's step);
    // nothing leaves them before the sweep.
    for (unsigned i = 1; i < players.count(); ++i)
        stepPartner(players.at(i), dt);
    for (unsigned i = 0; i < enemies.count(); ++i)
        stepEnemy(enemies.at(i), dt);
    for (unsigned i = 0; i < weapons.count(); ++i)
        stepProjectile(weapons.at(i));
    sweep();
    for (BattleObserver* observer : m_observers)
        observer->actorsStepped();

    const bool cleared = releasesWaves && releaseWaves();
    for (BattleObserver* observer : m_observers)
        observer->tickEnded(cleared);
}

void BattleWorld::checkBosses()
{
    int fallen = 0;
    for (GEnemy* e : enemies) {
        if (!e->boss)
            continue;
        if (e->hp <= 0.0f && !e->deathCounted) {
            playEffect(isWomanType(e->type) ? "mdead.mp3" : "dead.mp3");
            e->deathCounted = true;
            ++fallen;
        }
        // A boss still standing holds the victory back, whatever fell before or after it in the
        // list; the falls are still counted (and heard) at once. -100 rather than 0 or a flag: no
        // count of bosses falling later in the list can bring it back above zero (there are at
        // most three), and a "fallen = 0" here would let a later boss's fall declare the victory.
        if (e->hp > 0.0f)
            fallen = -100;
    }
    if (fallen > 0) {
        stopMusic();
        victoryTicks = kVictoryTicks;
        if (hero)
            hero->inputLocked = true;
    }
}

void BattleWorld::stepPartner(GPlayer* partner, float dt)
{
    notifyAround(partner, false);
    if (partner->shownHp <= 0.0f && !partner->dead) {
        partner->dead = true;
        partner->tickCount = 0;
        playEffect("dead.mp3");
    }
    partner->autoPlay();
    partner->update(dt);
    notifyAround(partner, true);
    if (!partner->liesFallen())
        partner->PPActor::update();
    takeProjectiles(partner->projectiles);
}

bool BattleWorld::stepEnemy(GEnemy* e, float dt)
{
    notifyAround(e, false);
    if (victoryTicks == 0 && !won)
        e->think();
    const bool stays = e->updateState(dt);
    notifyAround(e, true);
    if (!stays) {
        // Finished: its death has played. Others pass a dying enemy by, so it can wait for the
        // sweep.
        enemies.markLeaving(e);
        return false;
    }
    e->PPActor::update();
    takeProjectiles(e->projectiles);
    return true;
}

void BattleWorld::stepProjectile(GWeapon* w)
{
    notifyAround(w, false);
    const bool flies = w->advance();
    notifyAround(w, true);
    if (!flies)
        weapons.markLeaving(w);
    else
        w->PPActor::update();
}

void BattleWorld::sweep()
{
    enemies.sweep([this](GEnemy* e) {
        for (GPlayer* h : players)
            h->letGoOf(e);
        e->hide();
        ++kills;
        if (hero)
            CombatRules::award(hero->score, CombatRules::ScoreAward::kKill, level);
    });
    weapons.sweep([](GWeapon* w) { w->hide(); });
}

bool BattleWorld::releaseWaves()
{
    // A wave that comes onto an empty field is announced (the go arrow); one that joins bosses
    // still fighting is not, and neither is an empty field with no wave left (the victory).
    if (enemies.empty())
        return spawnNextWave();
    if (enemies.count() <= kMostBosses) {
        bool allBosses = true;
        for (GEnemy* e : enemies)
            allBosses = allBosses && e->boss;
        if (allBosses)
            spawnNextWave();
    }
    return false;
}

void BattleWorld::takeProjectiles(CCArray* fired)
{
    if (!fired || fired->count() == 0)
        return;
    for (CCObject* w : *fired)
        weapons.add(static_cast<GWeapon*>(w));
    fired->removeAllObjects();
}

BattleWorld::ResultTick BattleWorld::countResult()
{
    ResultTick tick;
    if (resultTicks <= 0)
        return tick;
    --resultTicks;
    if (resultTicks == kResultPanelTick) {
        // The panel counts one more than the field gave: the fallen boss's own.
        ++kills;
        tick.opens = true;
    }
    tick.rolls = resultTicks < kResultPanelTick;
    tick.ends = resultTicks == 0;
    return tick;
}

BattleWorld::Defeat BattleWorld::countDefeat()
{
    if (gameOverTicks > 0)
        return --gameOverTicks == 0 ? Defeat::HandOver : Defeat::Down;
    // A fallen hero waits for the game-over panel's revival; the field stands still meanwhile.
    if (hero->dead)
        return Defeat::Down;
    if (hero->shownHp <= 0.0f) {
        gameOverTicks = kGameOverTicks;
        hero->dead = true;
        playEffect("dead.mp3");
        return Defeat::Down;
    }
    return Defeat::Fighting;
}

BattleWorld::Victory BattleWorld::countVictory()
{
    if (victoryTicks <= 0)
        return Victory::None;
    --victoryTicks;
    if (victoryTicks > kVictoryPoseTick)
        CCTime::sleepMicros(kSlowMotionMicros);
    if (victoryTicks == kVictoryPoseTick) {
        hero->setAction(HeroAction::Victory);
        hero->setNextAction(HeroAction::Victory);
        hero->setReturnAction(HeroAction::Victory);
        playEffect("kill.mp3");
    }
    if (victoryTicks == kVictorySaveTick) {
        won = true;
        saveProgress();
        return Victory::Won;
    }
    if (victoryTicks == 0) {
        playMusicOnce(level == kLastLevel ? "allwin.mp3" : "win.mp3");
        resultTicks = kResultTicks;
        return Victory::Over;
    }
    return Victory::Running;
}

void BattleWorld::saveProgress()
{
    // The opened and the passed flags land together, so a crash cannot leave a pass without its
    // next sub-level open.
    GameSave::Batch batch;
    if (subLevel == kLastSubLevel) {
        GameSave::openLevel(level + 1);
        GameSave::openSubLevel(level + 1, 1);
    } else {
        GameSave::openSubLevel(level, subLevel + 1);
    }
    GameSave::passSubLevel(level, subLevel);
}

std::string BattleWorld::payRewards()
{
    const int L = level;
    const int S = subLevel;
    PlayerInfo* info = PlayerInfo::getInstance();

    hero->score = CombatRules::withHealthBonus(hero->score, hero->shownHp, hero->maxHp, L);

    const int e = CombatRules::experienceFor(L, S);
    std::string text;
    if (partnerId < 1) {
        info->addKill(heroId - 1, kills);
        text = info->addExp(e);
        text += "\n" + info->addPlayerExp(heroId - 1, e);
    } else {
        info->addKill(heroId - 1, kills / 2);
        info->addKill(partnerId - 1, kills / 2);
        text = info->addExp(e);
        text += "\n" + info->addPlayerExp(heroId - 1, e / 2);
        text += "\n" + info->addPlayerExp(partnerId - 1, e / 2);
    }
    info->addMoney(hero->score / 100);
    info->save();
    return text;
}

void BattleWorld::recordDefeat()
{
    playMusic("wait.mp3");
    // Counted once per fall, and it stays counted when the player revives.
    PlayerInfo::getInstance()->addDead(heroId - 1);
    PlayerInfo::getInstance()->save();
}

int BattleWorld::revivePrice() const
{
    // A price past the int range could never be paid; it stops there instead of wrapping.
    const double price = std::pow(2.0, reviveCount) * level;
    if (price >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int>(price);
}

bool BattleWorld::revive()
{
    PlayerInfo* info = PlayerInfo::getInstance();
    const int price = revivePrice();
    if (info->diamond < price)
        return false;
    // Taken straight off the count, not through the upgrade screen's economy: a revival buys no
    // item, and the price was checked just above.
    info->diamond -= price;
    info->save();
    ++reviveCount;
    playMusic(currentMusic.c_str());
    playEffect("choiced.mp3");

    hero->dead = false;
    hero->hp = hero->shownHp = hero->maxHp;
    hero->setAction(HeroAction::Stand);
    for (unsigned i = 1; i < players.count(); ++i) {
        GPlayer* partner = players.at(i);
        partner->dead = false;
        partner->hp = partner->shownHp = partner->maxHp;
        partner->setAction(HeroAction::Stand);
        partner->setPosition(hero->x, hero->y);
    }
    return true;
}

bool BattleWorld::mayPause() const { return !won && !(hero && hero->dead) && victoryTicks <= 0; }

bool BattleWorld::lastOfTheGame() const { return level == kLastLevel && subLevel == kLastSubLevel; }

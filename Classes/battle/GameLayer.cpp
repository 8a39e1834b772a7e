#include "GameLayer.h"

#include <algorithm>

#include "ActorCatalog.h"
#include "ActorTypes.h"
#include "BattleMath.h"
#include "GEnemy.h"
#include "GPlayer.h"
#include "GWeapon.h"
#include "GameBgLayer.h"
#include "GameFrontLayer.h"
#include "GameHelpers.h"
#include "GameSave.h"
#include "InputLayer.h"
#include "PPAnimation.h"
#include "PlayerInfo.h"
#include "PortraitCells.h"
#include "ScreenKit.h"
#include "SimpleAudioEngine.h"
#include "SpriteNumber.h"

using namespace cocos2d;

CCDictionary* GameLayer::animationCache = nullptr;
int GameLayer::currentLevel = 1;
int GameLayer::currentSubLevel = 1;

const int EnemyStrength[9] = {15, 200, 700, 1700, 3500, 8000, 15000, 30000, 80000};

namespace {

// The portrait of an enemy that has fallen.
constexpr int kFallenCell = 21;
constexpr float kPortraitW = 85.0f;
constexpr float kPortraitH = 34.5f;
// The bar images are this many points wide and high.
constexpr float kBarW = 68.5f;
constexpr float kBarH = 5.0f;

// Strength factor of enemy types 6..21, in tenths.
constexpr int kStrengthFactor[16] = {12, 13, 10, 15, 20, 18, 25, 25, 25, 25, 20, 20, 20, 25, 25, 25};
// The n of "bg%d_1.mp3" each level's first wave plays.
constexpr int kFirstWaveMusic[7] = {1, 1, 3, 3, 5, 6, 6};

// Level 7 is played from the right end of its battlefield leftwards.
constexpr int kReversedLevel = 7;
constexpr double kReversedLevelEnd = 5588.5;

constexpr int kGoArrowTicks = 150;
constexpr int kEnemyBarTicks = 60;
constexpr int kVictoryTicks = 100;
constexpr int kVictoryPoseTick = 40;
constexpr int kVictorySaveTick = 39;
constexpr int kResultTicks = 200;
constexpr int kResultPanelTick = 150;
constexpr int kGameOverTicks = 100;
// Each slow-motion tick of the victory lasts at least this long.
constexpr long long kSlowMotionMicros = 100000;

// One row of the HUD table.
struct HudNode {
    int tag;
    const char* image;
    float x, y;     // x in points times sx; y as given, from the bottom (fromTop: H - y)
    bool fromTop;
    float scale;
    int cell;       // -1: no portrait cell; -2: the main hero's cell
    bool visible;
};

constexpr HudNode kHud[] = {
    {GameLayer::kTagHeroHead, "headName-hd.png", 50, 23, true, 1.0f, -2, true},
    {GameLayer::kTagHeroBar, "bloodYellow-hd.png", 100, 30, true, 1.5f, -1, true},
    {GameLayer::kTagHeroLoss, "bloodRed-hd.png", 100, 30, true, 1.5f, -1, false},
    {GameLayer::kTagEnemyHead, "headName-hd.png", 220, 23, true, 1.0f, 9, false},
    {GameLayer::kTagEnemyBar, "bloodYellow-hd.png", 270, 30, true, 1.5f, -1, false},
    {GameLayer::kTagEnemyLoss, "bloodRed-hd.png", 270, 30, true, 1.5f, -1, false},
    {GameLayer::kTagBoss1Head, "headName-hd.png", 220, 27, false, 1.0f, 5, false},
    {GameLayer::kTagBoss1Bar, "bloodYellow-hd.png", 270, 20, false, 1.5f, -1, false},
    {GameLayer::kTagBoss1Loss, "bloodRed-hd.png", 270, 20, false, 1.5f, -1, false},
    {GameLayer::kTagBoss2Head, "headName-hd.png", 220, 57, false, 1.0f, 5, false},
    {GameLayer::kTagBoss2Bar, "bloodYellow-hd.png", 270, 50, false, 1.5f, -1, false},
    {GameLayer::kTagBoss2Loss, "bloodRed-hd.png", 270, 50, false, 1.5f, -1, false},
    {GameLayer::kTagBoss3Head, "headName-hd.png", 220, 87, false, 1.0f, 5, false},
    {GameLayer::kTagBoss3Bar, "bloodYellow-hd.png", 270, 80, false, 1.5f, -1, false},
    {GameLayer::kTagBoss3Loss, "bloodRed-hd.png", 270, 80, false, 1.5f, -1, false},
};

// The three boss rows: portrait, bar and loss overlay tags, and the bar's y (times k).
struct BossRow {
    int head, bar, loss;
    float barY;
};
constexpr BossRow kBossRows[3] = {
    {GameLayer::kTagBoss1Head, GameLayer::kTagBoss1Bar, GameLayer::kTagBoss1Loss, 20},
    {GameLayer::kTagBoss2Head, GameLayer::kTagBoss2Bar, GameLayer::kTagBoss2Loss, 50},
    {GameLayer::kTagBoss3Head, GameLayer::kTagBoss3Bar, GameLayer::kTagBoss3Loss, 80},
};

void setPortraitCell(CCSprite* sprite, int cell)
{
    const float hd = getHdFactor();
    sprite->setTextureRect(CCRect((cell % 5) * kPortraitW * hd, (cell / 5) * kPortraitH * hd, kPortraitW * hd, kPortraitH * hd));
}

int heroCellFor(int heroId)
{
    return isHeroType(heroId) ? kPortraitCells[heroId] : 0;
}

std::string firstWaveMusic(int level)
{
    char name[32];
    snprintf(name, sizeof name, "bg%d_1.mp3", kFirstWaveMusic[std::clamp(level, 1, 7) - 1]);
    return name;
}

void dropSpriteNumber(SpriteNumber*& record, CCNode* parent)
{
    if (!record)
        return;
    SpriteNumber::remove(record, parent);
    delete record;
    record = nullptr;
}

} // namespace

GameLayer::~GameLayer()
{
    // Only a layer torn down mid-battle (the process or a test ending) still holds a battle.
    for (CCArray** list : {&players, &enemies}) {
        if (*list) {
            for (CCObject* actor : **list)
                actor->release();
            (*list)->release();
            *list = nullptr;
        }
    }
    if (weapons) {
        for (CCObject* weapon : *weapons)
            weapon->release();
        weapons->release();
        weapons = nullptr;
    }
    for (SpriteNumber** record : {&killsNumber, &resultScoreNumber, &scoreNumber, &diamondNumber}) {
        if (*record)
            CC_SAFE_RELEASE((*record)->digits);
        delete *record;
        *record = nullptr;
    }
}

bool GameLayer::init()
{
    return cocos2d::CCLayer::init();
}

int GameLayer::portraitIndexForType(int type)
{
    return portraitCellIn(kPortraitCells, type);
}

int GameLayer::enemyValue(int type, int level, int subLevel)
{
    if (!isEnemyType(type))
        return 100;
    // Level 8 only exists as the mark set after the last sub-level; the table ends at level 7.
    const int l = std::clamp(level, 1, 7);
    const int base = EnemyStrength[l - 1] + ((EnemyStrength[l] - EnemyStrength[l - 1]) * (subLevel - 1)) / 8;
    return (base * kStrengthFactor[type - kActorFirstEnemy]) / 10;
}

void GameLayer::initWithLevel(int level, int subLevel, int mainHero, int partner)
{
    // A battle asked for again without being left first is taken down, so none of it stays
    // behind or runs twice.
    if (players || enemies || weapons) {
        unscheduleAllSelectors();
        cleanupBattle();
    }
    reviveCount = 0;
    currentMusic.clear();
    wantedMusic.clear();
    paused = false;
    kills = 0;
    won = false;
    victoryTicks = 0;
    enemyBarTicks = 0;
    resultTicks = 0;
    gameOverTicks = 0;
    currentLevel = level;
    currentSubLevel = subLevel;
    heroId = mainHero;
    partnerId = partner;
    heroCell = heroCellFor(heroId);

    const int W = getWinWidth();
    const int H = getWinHeight();
    const float k = ::getScaleY();

    weapons = CCArray::create();
    weapons->retain();

    GameBgLayer* bg = GameBgLayer::create();
    bg->loadLevelData(level, subLevel, this);
    addChild(bg, kZBg, kTagBg);

    GameFrontLayer* front = GameFrontLayer::create();
    front->initWithLevel(level, subLevel);
    addChild(front, kZFront, kTagFront);

    hero = new GPlayer();
    hero->setControlled(true);
    hero->setBgLayer(bg);
    hero->setAction(0);
    hero->init(animationForType(heroId), heroId, this);
    hero->update();

    const bool reversed = level == kReversedLevel;
    if (reversed) {
        bg->cameraX = static_cast<float>(kReversedLevelEnd * k - W);
        hero->setFlipX(true);
        hero->setPosition(W - 90 * k, 100 * k);
    } else {
        bg->cameraX = level == 2 ? 5 * k : 0.0f;
        hero->setFlipX(false);
        hero->setPosition(90 * k, 100 * k);
    }

    enemies = CCArray::create();
    enemies->retain();
    hero->setEnemies(enemies);
    hero->setWeapons(weapons);

    InputLayer* input = InputLayer::create();
    input->setupControls();
    input->setPlayer(hero);
    addChild(input, kZInput, kTagInput);

    buildHud();

    players = CCArray::create();
    players->retain();
    players->addObject(hero);

    if (partnerId > 0) {
        GPlayer* second = new GPlayer();
        second->setBgLayer(bg);
        second->setAction(0);
        second->init(animationForType(partnerId), partnerId, this);
        second->update();
        second->setFlipX(reversed);
        second->setPosition(reversed ? W - 90 * k : 90 * k, 60 * k);
        second->setEnemies(enemies);
        second->setWeapons(weapons);
        second->setControlled(false);
        players->addObject(second);
    }
    hero->setPlayers(players);

    spawnNextWave();

    CCSprite* arrow = CCSprite::create(reversed ? "goLeft-hd.png" : "goRight-hd.png");
    arrow->setPosition(reversed ? ccp(60 * k, H - 60 * k) : ccp(W - 60 * k, H - 60 * k));
    arrow->setScale(2.5f);
    arrow->setVisible(false);
    addChild(arrow, kZGoArrow, kTagGoArrow);
    goArrowTicks = 0;

    scoreNumber = new SpriteNumber();
    SpriteNumber::showDigits(scoreNumber, hero->score, this, static_cast<int>(W - 100 * ::getScaleX()),
                             static_cast<int>(H - 20 * k));

    buildPausePanel();

    schedule(schedule_selector(GameLayer::gameLoop));
}

void GameLayer::buildHud()
{
    const int H = getWinHeight();
    const float sx = ::getScaleX();
    const float k = ::getScaleY();
    for (const HudNode& node : kHud) {
        CCSprite* sprite = CCSprite::create(node.image);
        sprite->setPosition(ccp(node.x * sx, node.fromTop ? H - node.y * k : node.y * k));
        if (node.cell != -1)
            setPortraitCell(sprite, node.cell == -2 ? heroCell : node.cell);
        addChild(sprite, kZHud, node.tag);
        sprite->setScale(node.scale);
        sprite->setVisible(node.visible);
    }
}

void GameLayer::buildPausePanel()
{
    const int W = getWinWidth();
    const int H = getWinHeight();
    const float k = ::getScaleY();

    CCSprite* background = CCSprite::create("pauseBg-hd.png");
    background->setPosition(ccp(W / 2, H / 2));
    background->setScale(1.0f);
    background->setVisible(false);
    addChild(background, kZPanel, kTagPauseBg);

    struct Button {
        int tag;
        const char* normal;
        const char* selected;
        CCPoint position;
        bool visible;
        SEL_MenuHandler selector;
    };
    const Button buttons[] = {
        {kTagContinueButton, "continueButton-hd.png", "continueButtonDown-hd.png", ccp(W / 2 + 60 * k, H / 2 - 20 * k), false,
         menu_selector(GameLayer::menuResumeCallback)},
        {kTagMainButton, "mainButton-hd.png", "mainButtonDown-hd.png", ccp(W / 2 - 60 * k, H / 2 - 20 * k), false,
         menu_selector(GameLayer::menuMainCallback)},
        {kTagPauseButton, "pauseButton-hd.png", "pauseButtonDown-hd.png", ccp(W - 30 * k, H - 20 * k), true,
         menu_selector(GameLayer::menuPauseCallback)},
        {kTagResumeButton, "resumeButton-hd.png", "resumeButtonDown-hd.png", ccp(W - 30 * k, H - 20 * k), false,
         menu_selector(GameLayer::menuResumeCallback)},
    };
    for (const Button& b : buttons) {
        CCMenuItemSprite* item =
            CCMenuItemSprite::create(CCSprite::create(b.normal), CCSprite::create(b.selected), this, b.selector);
        item->setScale(1.0f);
        CCMenu* menu = CCMenu::create(item, nullptr);
        menu->setPosition(b.position);
        menu->setVisible(b.visible);
        addChild(menu, kZPanel, b.tag);
    }
}

void GameLayer::removeTagged(int tag, bool cleanup)
{
    // Panels that never opened have no nodes to take away.
    if (CCNode* node = getChildByTag(tag))
        removeChild(node, cleanup);
}

void GameLayer::setNodeVisible(int tag, bool visible)
{
    if (CCNode* node = getChildByTag(tag))
        node->setVisible(visible);
}

void GameLayer::showBar(int lossTag, float value, float max, float rowX, float barY)
{
    CCSprite* loss = static_cast<CCSprite*>(getChildByTag(lossTag));
    if (!loss)
        return;
    // Hit points below zero or above the maximum would cut a rectangle outside the image.
    const float f = max > 0.0f ? std::clamp(value * kBarW / max, 0.0f, kBarW) : 0.0f;
    const float hd = getHdFactor();
    loss->setTextureRect(CCRect(f * hd, 0.0f, (kBarW - f) * hd, kBarH * hd));
    loss->setPosition(ccp((f / 2 * 1.5f + rowX) * ::getScaleX(), barY));
    loss->setVisible(true);
}

void GameLayer::moveNewProjectiles(CCArray* fired)
{
    if (!fired || fired->count() == 0)
        return;
    // Heroes and enemies alike hand a projectile over with its creation reference, which the
    // battle keeps beside the list's own and drops when the projectile is spent.
    for (CCObject* weapon : *fired)
        weapons->addObject(weapon);
    fired->removeAllObjects();
}

bool GameLayer::spawnNextWave()
{
    GameBgLayer* bg = static_cast<GameBgLayer*>(getChildByTag(kTagBg));
    if (!bg)
        return false;
    const int L = currentLevel;
    if (bg->waveIndex == 0) {
        bossWave = false;
        wantedMusic = firstWaveMusic(L);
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

        GEnemy* e = new GEnemy();
        int value = enemyValue(type, L, currentSubLevel);
        if (bossLevel > 0)
            value *= 2;
        e->setBgLayer(bg);
        e->setHp(static_cast<float>(value));
        e->setAction(0);
        e->init(animationForType(type), type, this);
        e->setPosition(x - bg->cameraX, y);
        e->setAttack(value / 10 + 1);
        if (bossLevel <= 0) {
            e->setBoss(false);
        } else {
            e->setBoss(true);
            if (bossLevel >= 2)
                e->setStrength(bossLevel);
            bossWave = true;
        }
        e->setFlipX(true);
        e->update();
        e->setPlayers(players);
        // The battle keeps the creation reference too; it is dropped when the enemy leaves.
        enemies->addObject(e);
        e->setEnemyList(enemies);
    }

    if (bossWave) {
        if (L == 1 || L == 2)
            wantedMusic = "bg1_2.mp3";
        else if (L == 3)
            playEffect("laugh.mp3");
        else if (L == 5)
            wantedMusic = "bg6_2.mp3";
        else if (L == 7)
            wantedMusic = "bg7_2.mp3";
    }
    if (wantedMusic != currentMusic) {
        playMusic(wantedMusic.c_str());
        currentMusic = wantedMusic;
    }
    return true;
}

void GameLayer::gameLoop(float dt)
{
    const int W = getWinWidth();
    const int H = getWinHeight();
    const float k = ::getScaleY();

    if (resultTicks > 0) {
        --resultTicks;
        if (resultTicks == kResultPanelTick) {
            ++kills;
            showResultPanel();
            payRewards();
        }
        if (resultTicks < kResultPanelTick && resultScoreNumber) {
            const long long rolled = static_cast<long long>(hero->score) * (kResultPanelTick - resultTicks) / kResultPanelTick;
            SpriteNumber::showDigits(resultScoreNumber, static_cast<int>(rolled), this, static_cast<int>(W / 2 + 60 * k),
                                     static_cast<int>(H / 2 - 20 * k));
        }
        if (resultTicks == 0)
            showResultButtons();
    }

    if (diamondNumber)
        SpriteNumber::setNumber(diamondNumber, PlayerInfo::getInstance()->diamond);

    if (gameOverTicks > 0) {
        if (--gameOverTicks == 0)
            defeatHandOver();
        return;
    }
    if (hero->dead)
        return;
    if (hero->shownHp <= 0.0f) {
        gameOverTicks = kGameOverTicks;
        hero->dead = true;
        playEffect("dead.mp3");
        return;
    }

    if (victoryTicks > 0) {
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
            // The field stops here; an arrow still blinking would stay frozen over the result.
            goArrowTicks = 0;
            setNodeVisible(kTagGoArrow, false);
            saveProgress();
        }
        if (victoryTicks == 0) {
            playMusicOnce(currentLevel == kReversedLevel ? "allwin.mp3" : "win.mp3");
            resultTicks = kResultTicks;
            return;
        }
    }

    if (won || paused)
        return;
    stepBattle(dt);
}

void GameLayer::stepBattle(float dt)
{
    const int H = getWinHeight();
    const float k = ::getScaleY();
    const int L = currentLevel;

    SpriteNumber::setDigits(scoreNumber, hero->score);
    GameBgLayer* bg = static_cast<GameBgLayer*>(getChildByTag(kTagBg));
    bg->updateScenery();
    static_cast<GameFrontLayer*>(getChildByTag(kTagFront))->updatePosition(bg->cameraX, bg->cameraY);

    hero->update(dt);
    hero->PPActor::update();

    if (victoryTicks == 0 && !won) {
        int fallen = 0;
        for (CCObject* object : *enemies) {
            GEnemy* e = static_cast<GEnemy*>(object);
            if (!e->boss)
                continue;
            if (e->hp <= 0.0f && !e->deathCounted) {
                playEffect(isWomanType(e->type) ? "mdead.mp3" : "dead.mp3");
                e->deathCounted = true;
                ++fallen;
            }
            if (e->hp > 0.0f)
                fallen = -100;
        }
        if (fallen > 0) {
            CocosDenshion::SimpleAudioEngine::sharedEngine()->stopBackgroundMusic();
            victoryTicks = kVictoryTicks;
            hero->inputLocked = true;
        }
    }

    moveNewProjectiles(hero->projectiles);

    for (unsigned int i = 1; i < players->count(); ++i) {
        GPlayer* partner = static_cast<GPlayer*>(players->objectAtIndex(i));
        if (partner->shownHp <= 0.0f && !partner->dead) {
            partner->dead = true;
            partner->tickCount = 0;
            playEffect("dead.mp3");
        }
        partner->autoPlay();
        partner->update(dt);
        // A fallen partner stays on the last frame of its fall.
        if (!(partner->dead && partner->action == HeroAction::KnockDown && partner->step == 10))
            partner->PPActor::update();
        moveNewProjectiles(partner->projectiles);
    }

    for (int i = 0; i < static_cast<int>(enemies->count()); ++i) {
        GEnemy* e = static_cast<GEnemy*>(enemies->objectAtIndex(static_cast<unsigned int>(i)));
        if (victoryTicks == 0 && !won)
            e->think();
        if (!e->updateState(dt)) {
            e->hide();
            enemies->removeObjectAtIndex(static_cast<unsigned int>(i));
            e->release();
            --i;
            ++kills;
            BattleMath::addScore(hero->score, 10 * static_cast<int64_t>(L));
        } else {
            e->update();
            moveNewProjectiles(e->projectiles);
        }
    }

    for (int i = 0; i < static_cast<int>(weapons->count()); ++i) {
        GWeapon* w = static_cast<GWeapon*>(weapons->objectAtIndex(static_cast<unsigned int>(i)));
        if (!w->advance()) {
            // A projectile comes with its creation reference, which the battle drops when it is
            // spent.
            w->hide();
            weapons->removeObjectAtIndex(static_cast<unsigned int>(i));
            w->release();
            --i;
        } else {
            w->update();
        }
    }

    showBar(kTagHeroLoss, hero->shownHp, hero->maxHp, 100, H - 30 * k);

    if (enemyBarTicks > 0)
        --enemyBarTicks;
    if (enemyBarTicks == 0) {
        setNodeVisible(kTagEnemyHead, false);
        setNodeVisible(kTagEnemyBar, false);
        setNodeVisible(kTagEnemyLoss, false);
    }
    for (CCObject* object : *enemies) {
        GEnemy* e = static_cast<GEnemy*>(object);
        if (e->boss || !(e->shownHp > e->hp))
            continue;
        CCSprite* head = static_cast<CCSprite*>(getChildByTag(kTagEnemyHead));
        setPortraitCell(head, e->hp <= 0.0f ? kFallenCell : portraitIndexForType(e->type));
        head->setVisible(true);
        setNodeVisible(kTagEnemyBar, true);
        showBar(kTagEnemyLoss, e->shownHp, e->maxHp, 270, H - 30 * k);
        enemyBarTicks = kEnemyBarTicks;
        break;
    }

    for (const BossRow& row : kBossRows) {
        setNodeVisible(row.head, false);
        setNodeVisible(row.bar, false);
        setNodeVisible(row.loss, false);
    }
    int row = 0;
    for (CCObject* object : *enemies) {
        GEnemy* e = static_cast<GEnemy*>(object);
        if (!e->boss)
            continue;
        if (row == 3)
            break;
        const BossRow& r = kBossRows[row++];
        CCSprite* head = static_cast<CCSprite*>(getChildByTag(r.head));
        setPortraitCell(head, portraitIndexForType(e->type));
        head->setVisible(true);
        setNodeVisible(r.bar, true);
        showBar(r.loss, e->shownHp, e->maxHp, 270, r.barY * k);
    }

    // The arrow and its call are for a field that has just been cleared with a wave still to
    // come; an empty field with no wave left (the victory) stays quiet.
    if (enemies->count() == 0) {
        if (spawnNextWave())
            goArrowTicks = kGoArrowTicks;
    } else if (enemies->count() <= 3) {
        bool allBosses = true;
        for (CCObject* object : *enemies)
            allBosses = allBosses && static_cast<GEnemy*>(object)->boss;
        if (allBosses)
            spawnNextWave();
    }

    if (goArrowTicks > 0) {
        setNodeVisible(kTagGoArrow, (goArrowTicks / 10) % 2 == 0);
        if (goArrowTicks % 50 == 0)
            playEffect("go.mp3");
        if (--goArrowTicks == 0)
            setNodeVisible(kTagGoArrow, false);
    }
}

void GameLayer::saveProgress()
{
    const int L = currentLevel;
    const int S = currentSubLevel;
    // The opened and the passed flags land together, so a crash cannot leave a pass without its
    // next sub-level open.
    GameSave::Batch batch;
    if (S == 10) {
        GameSave::openLevel(L + 1);
        GameSave::openSubLevel(L + 1, 1);
    } else {
        GameSave::openSubLevel(L, S + 1);
    }
    GameSave::passSubLevel(L, S);
}

void GameLayer::payRewards()
{
    const int L = currentLevel;
    const int S = currentSubLevel;
    PlayerInfo* info = PlayerInfo::getInstance();

    const float v = hero->shownHp;
    const float m = hero->maxHp;
    if (m > 0.0f)
        hero->score =
            BattleMath::saturateFloat(static_cast<float>(hero->score) + (v * 1000.0f / m) * static_cast<float>(L));
    if (v == m)
        BattleMath::addScore(hero->score, 1000 * static_cast<int64_t>(L));

    const int e = (S - 1) / 5 + 2 * L + 8;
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
    showFloatingMessage(text, 3.0f);
    info->addMoney(hero->score / 100);
    info->save();
}

void GameLayer::defeatHandOver()
{
    showGameOverPanel();
    playMusic("wait.mp3");
    PlayerInfo::getInstance()->addDead(heroId - 1);
    PlayerInfo::getInstance()->save();
    addRateButton();
}

void GameLayer::showFloatingMessage(const std::string& text, float seconds)
{
    floatMessage(this, text, kZMessage, seconds);
}

void GameLayer::cleanupBattle()
{
    for (CCArray** list : {&players, &enemies}) {
        if (!*list)
            continue;
        for (CCObject* object : **list) {
            static_cast<PPActor*>(object)->hide();
            object->release();
        }
        (*list)->removeAllObjects();
        (*list)->release();
        *list = nullptr;
    }
    hero = nullptr;
    if (weapons) {
        for (CCObject* weapon : *weapons)
            weapon->release();
        weapons->removeAllObjects();
        weapons->release();
        weapons = nullptr;
    }
    dropSpriteNumber(killsNumber, this);
    dropSpriteNumber(resultScoreNumber, this);
    dropSpriteNumber(scoreNumber, this);
    dropSpriteNumber(diamondNumber, this);

    removeTagged(kTagBg, false);
    removeTagged(kTagFront, false);
    static const int kTaggedNodes[] = {
        kTagInput, kTagHeroHead, kTagHeroBar, kTagHeroLoss, kTagEnemyHead, kTagEnemyBar, kTagEnemyLoss,
        kTagBoss1Head, kTagBoss1Bar, kTagBoss1Loss, kTagBoss2Head, kTagBoss2Bar, kTagBoss2Loss,
        kTagBoss3Head, kTagBoss3Bar, kTagBoss3Loss, kTagGoArrow, kTagResultBg, kTagResultTitle,
        kTagResultKillsCaption, kTagResultScoreCaption, kTagResultMenu, kTagDeadBg, kTagReviveMenu,
        kTagSkipMenu, kTagDeadRole, kTagDeadTitle, kTagRateMenu, kTagPauseButton, kTagResumeButton,
        kTagMainButton, kTagContinueButton, kTagPauseBg};
    for (int tag : kTaggedNodes)
        removeTagged(tag, true);
    removeAllChildrenWithCleanup(true);
}

void GameLayer::preloadAnimations()
{
    // Kept for the whole run: every battle's actors share these animations.
    if (!animationCache) {
        animationCache = CCDictionary::create();
        animationCache->retain();
    }
    for (const char* name : kAnimationPreloadOrder)
        loadAnimation(name);
}

void GameLayer::loadAnimation(const std::string& name)
{
    if (!animationCache) {
        animationCache = CCDictionary::create();
        animationCache->retain();
    }
    if (animationCache->objectForKey(name))
        return;
    // A bad file still yields an (empty) animation, so actors of the type draw nothing rather
    // than finding no animation at all.
    PPAnimation* animation = PPAnimation::create();
    animation->loadFile(name.c_str());
    animationCache->setObject(animation, name);
}

PPAnimation* GameLayer::animationForType(int type)
{
    const char* name = actorAnimationName(type);
    if (!name || !animationCache)
        return nullptr;
    return static_cast<PPAnimation*>(animationCache->objectForKey(std::string(name)));
}

void GameLayer::resetAnimationCacheForTests()
{
    CC_SAFE_RELEASE_NULL(animationCache);
}

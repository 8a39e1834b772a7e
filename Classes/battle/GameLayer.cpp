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
#include "ScreenKit.h"
#include "SimpleAudioEngine.h"
#include "SpriteNumber.h"

using namespace cocos2d;

CCDictionary* GameLayer::animationCache = nullptr;
int GameLayer::currentLevel = 1;
int GameLayer::currentSubLevel = 1;

const int EnemyStrength[9] = {15, 200, 700, 1700, 3500, 8000, 15000, 30000, 80000};

namespace {

// Level 7 is played from the right end of its battlefield leftwards.
constexpr int kReversedLevel = 7;
constexpr double kReversedLevelEnd = 5588.5;

constexpr int kVictoryPoseTick = 40;
constexpr int kVictorySaveTick = 39;
constexpr int kResultTicks = 200;
constexpr int kResultPanelTick = 150;
constexpr int kGameOverTicks = 100;
// Each slow-motion tick of the victory lasts at least this long.
constexpr long long kSlowMotionMicros = 100000;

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
    // Only a layer torn down mid-battle (the process or a test ending) still holds a battle; the
    // world lets its actors go with it.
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
    return BattleHud::portraitCell(type);
}

int GameLayer::enemyValue(int type, int level, int subLevel)
{
    return BattleWorld::enemyValue(type, level, subLevel);
}

void GameLayer::initWithLevel(int level, int subLevel, int mainHero, int partner)
{
    // A battle asked for again without being left first is taken down, so none of it stays
    // behind or runs twice.
    if (world.isOn()) {
        unscheduleAllSelectors();
        cleanupBattle();
    }
    reviveCount = 0;
    paused = false;
    enemyBarTicks = 0;
    resultTicks = 0;
    gameOverTicks = 0;
    currentLevel = level;
    currentSubLevel = subLevel;
    heroCell = portraitIndexForType(isHeroType(mainHero) ? mainHero : 0);

    const int W = getWinWidth();
    const float k = ::getScaleY();

    GameBgLayer* bg = GameBgLayer::create();
    bg->loadLevelData(level, subLevel, this);
    addChild(bg, kZBg, kTagBg);

    GameFrontLayer* front = GameFrontLayer::create();
    front->initWithLevel(level, subLevel);
    addChild(front, kZFront, kTagFront);

    world.begin(this, bg, level, subLevel);
    world.heroId = mainHero;
    world.partnerId = partner;
    const bool reversed = level == kReversedLevel;
    if (reversed)
        bg->cameraX = static_cast<float>(kReversedLevelEnd * k - W);
    else
        bg->cameraX = level == 2 ? 5 * k : 0.0f;
    world.addHero(heroId, reversed ? W - 90 * k : 90 * k, 100 * k, reversed, true);

    InputLayer* input = InputLayer::create();
    input->setupControls();
    input->setPlayer(hero);
    addChild(input, kZInput, kTagInput);

    hud.build();

    if (partnerId > 0)
        world.addHero(partnerId, reversed ? W - 90 * k : 90 * k, 60 * k, reversed, false);

    spawnNextWave();

    hud.buildArrowAndScore(reversed);
    buildPausePanel();

    world.addObserver(&hud);
    schedule(schedule_selector(GameLayer::gameLoop));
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
    hud.setNodeVisible(tag, visible);
}

bool GameLayer::spawnNextWave()
{
    return world.spawnNextWave();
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
    // The world steps the field in its fixed order; the HUD follows it through its hooks.
    world.step(dt);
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
    hud.showFloatingMessage(text, seconds);
}

void GameLayer::cleanupBattle()
{
    world.removeObserver(&hud);
    world.end();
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

#include "GameLayer.h"

#include <algorithm>

#include "ActorCatalog.h"
#include "ActorTypes.h"
#include "GEnemy.h"
#include "GPlayer.h"
#include "GWeapon.h"
#include "GameBgLayer.h"
#include "GameFrontLayer.h"
#include "GameHelpers.h"
#include "InputLayer.h"
#include "PPAnimation.h"
#include "RateReward.h"
#include "SceneManager.h"
#include "ScreenKit.h"
#include "SimpleAudioEngine.h"
#include "SneakyButton.h"

using namespace cocos2d;

CCDictionary* GameLayer::animationCache = nullptr;
int GameLayer::currentLevel = 1;
int GameLayer::currentSubLevel = 1;

const int EnemyStrength[9] = {15, 200, 700, 1700, 3500, 8000, 15000, 30000, 80000};

namespace {

// Where the heroes start, in points of the 480 x 320 layout: this far in from the edge the
// battlefield opens from, the main hero above the partner.
constexpr int kHeroStartInset = 90;
constexpr int kHeroStartY = 100;
constexpr int kPartnerStartY = 60;
// How long the rewards' summary and the refused revival's message float, in seconds.
constexpr float kRewardMessageSeconds = 3.0f;
constexpr float kRefusalMessageSeconds = 2.0f;

} // namespace

// Only a layer torn down mid-battle (the process or a test ending) still holds a battle; the
// world, the HUD and the panels let theirs go with it. The focus observer normally goes with the
// scene's exit; a layer freed some other way must not leave it behind.
GameLayer::~GameLayer()
{
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kCCNotificationFocusLost);
}

bool GameLayer::init()
{
    if (!cocos2d::CCLayer::init())
        return false;
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    return true;
}

// The panels' buttons answer first, then the layer, then the controls under it.
static_assert(kCCMenuHandlerPriority < GameLayer::kTouchPriority &&
              GameLayer::kTouchPriority < SneakyButton::kTouchPriority);

void GameLayer::registerWithTouchDispatcher()
{
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

bool GameLayer::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    (void)touch;
    (void)event;
    return paused;
}

int GameLayer::portraitIndexForType(int type) { return BattleHud::portraitCell(type); }

int GameLayer::enemyValue(int type, int level, int subLevel) { return BattleWorld::enemyValue(type, level, subLevel); }

void GameLayer::initWithLevel(int level, int subLevel, int mainHero, int partner)
{
    // A battle asked for again without being left first is taken down, so none of it stays
    // behind or runs twice.
    if (world.isOn()) {
        unscheduleAllSelectors();
        cleanupBattle();
    }
    paused = false;
    enemyBarTicks = 0;
    heroCell = portraitIndexForType(isHeroType(mainHero) ? mainHero : 0);

    const int W = getWinWidth();
    const float k = ::getScaleY();

    GameBgLayer* bg = prepareField(level, subLevel);

    GameFrontLayer* front = GameFrontLayer::create();
    front->initWithLevel(level, subLevel);
    addChild(front, kZFront, kTagFront);

    world.heroId = mainHero;
    world.partnerId = partner;
    const bool reversed = bg->isReversed();
    const float startX = reversed ? W - kHeroStartInset * k : kHeroStartInset * k;
    world.addHero(heroId, startX, kHeroStartY * k, reversed, true);

    InputLayer* input = InputLayer::create();
    input->setupControls();
    input->setPlayer(hero);
    addChild(input, kZInput, kTagInput);

    hud.build();

    if (partnerId > 0)
        world.addHero(partnerId, startX, kPartnerStartY * k, reversed, false);

    spawnNextWave();

    hud.buildArrowAndScore(reversed);
    panels.buildPause();

    world.addObserver(&hud);
    schedule(schedule_selector(GameLayer::gameLoop));
}

GameBgLayer* GameLayer::prepareField(int level, int subLevel)
{
    GameBgLayer* bg = GameBgLayer::create();
    bg->loadLevelData(level, subLevel, this);
    art.setUp();
    addChild(bg, kZBg, kTagBg);
    world.begin(this, bg);
    // The background is the record of the sub-level; the rest of the battle follows it.
    currentLevel = world.level;
    currentSubLevel = world.subLevel;
    bg->cameraX = bg->startCameraX();
    return bg;
}

void GameLayer::removeTagged(int tag, bool cleanup)
{
    // Panels that never opened have no nodes to take away.
    if (CCNode* node = getChildByTag(tag))
        removeChild(node, cleanup);
}

bool GameLayer::spawnNextWave() { return world.spawnNextWave(); }

void GameLayer::gameLoop(float dt)
{
    art.followRenderScale(this, world.bg);
    // The world's countdowns decide; the panels show what they decided, in the same tick.
    const BattleWorld::ResultTick result = world.countResult();
    if (result.opens) {
        showResultPanel();
        hud.showFloatingMessage(world.payRewards(), kRewardMessageSeconds);
    }
    if (result.rolls)
        panels.rollScore(hero->score, resultTicks, BattleWorld::kResultPanelTick);
    if (result.ends)
        showResultButtons();

    panels.refreshIngots();

    const BattleWorld::Defeat defeat = world.countDefeat();
    if (defeat == BattleWorld::Defeat::HandOver)
        defeatHandOver();
    if (defeat != BattleWorld::Defeat::Fighting)
        return;

    const BattleWorld::Victory victory = world.countVictory();
    if (victory == BattleWorld::Victory::Won)
        hud.stopGoArrow();
    if (victory == BattleWorld::Victory::Over)
        return;

    if (won || paused)
        return;
    stepBattle(dt);
}

void GameLayer::stepBattle(float dt)
{
    // The world steps the field in its fixed order; the HUD follows it through its hooks.
    world.step(dt);
}

void GameLayer::defeatHandOver()
{
    showGameOverPanel();
    world.recordDefeat();
    addRateButton();
}

int GameLayer::revivePrice() const { return world.revivePrice(); }

void GameLayer::onEnter()
{
    CCLayer::onEnter();
    CCNotificationCenter::sharedNotificationCenter()->addObserver(this, callfuncO_selector(GameLayer::focusLost),
                                                                  kCCNotificationFocusLost);
    // The focus can go between the tap that starts the battle and the battle's first frame; the
    // battle would then stand still behind the director's pause with no panel to say why.
    if (!CCEGLView::sharedOpenGLView()->hasFocus())
        focusLost(nullptr);
}

void GameLayer::onExit()
{
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kCCNotificationFocusLost);
    CCLayer::onExit();
}

void GameLayer::focusLost(CCObject* sender)
{
    (void)sender;
    // No click: the player pressed nothing.
    if (mayOpenPause())
        openPause();
}

bool GameLayer::mayOpenPause() const { return world.isOn() && world.mayPause() && !paused; }

void GameLayer::openPause()
{
    paused = true;
    panels.showPause(true);
}

void GameLayer::menuPauseCallback(CCObject* sender)
{
    (void)sender;
    if (!mayOpenPause())
        return;
    playEffect("click.mp3");
    openPause();
}

void GameLayer::menuResumeCallback(CCObject* sender)
{
    (void)sender;
    paused = false;
    playEffect("click.mp3");
    panels.showPause(false);
}

void GameLayer::showResultPanel() { panels.showResult(kills); }

void GameLayer::showResultButtons() { panels.showResultButtons(world.lastOfTheGame()); }

void GameLayer::showGameOverPanel() { panels.showGameOver(heroId, revivePrice()); }

void GameLayer::addRateButton() { panels.addRateButton(); }

void GameLayer::menuReviveCallback(CCObject* sender)
{
    (void)sender;
    if (!world.revive()) {
        hud.showFloatingMessage("复活所需的元宝不够", kRefusalMessageSeconds);
        return;
    }
    panels.closeGameOver();
}

void GameLayer::menuRateCallback(CCObject* sender)
{
    (void)sender;
    panels.removeRateButton();
    RateReward::give();
}

void GameLayer::menuMainCallback(CCObject* sender)
{
    (void)sender;
    leaveBattle(false);
}

void GameLayer::menuNextCallback(CCObject* sender)
{
    (void)sender;
    leaveBattle(true);
}

void GameLayer::leaveBattle(bool toLevelSelection)
{
    playMusic("top.mp3");
    ScreenExit leaving(this);
    leaving.click().unschedule();
    cleanupBattle();
    leaving.dropUnusedTextures().replaceScene([toLevelSelection] {
        SceneManager* scenes = SceneManager::getInstance();
        return toLevelSelection ? scenes->getLevelScene() : scenes->getStartScene();
    });
}

void GameLayer::cleanupBattle()
{
    world.removeObserver(&hud);
    world.end();
    panels.dropNumbers();
    hud.dropScore();

    removeTagged(kTagBg, false);
    removeTagged(kTagFront, false);
    static const int kTaggedNodes[] = {kTagInput,
                                       kTagHeroHead,
                                       kTagHeroBar,
                                       kTagHeroLoss,
                                       kTagEnemyHead,
                                       kTagEnemyBar,
                                       kTagEnemyLoss,
                                       kTagBoss1Head,
                                       kTagBoss1Bar,
                                       kTagBoss1Loss,
                                       kTagBoss2Head,
                                       kTagBoss2Bar,
                                       kTagBoss2Loss,
                                       kTagBoss3Head,
                                       kTagBoss3Bar,
                                       kTagBoss3Loss,
                                       kTagGoArrow,
                                       kTagResultBg,
                                       kTagResultTitle,
                                       kTagResultKillsCaption,
                                       kTagResultScoreCaption,
                                       kTagResultMenu,
                                       kTagDeadBg,
                                       kTagReviveMenu,
                                       kTagSkipMenu,
                                       kTagDeadRole,
                                       kTagDeadTitle,
                                       kTagRateMenu,
                                       kTagPauseButton,
                                       kTagResumeButton,
                                       kTagMainButton,
                                       kTagContinueButton,
                                       kTagPauseBg};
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

void GameLayer::resetAnimationCacheForTests() { CC_SAFE_RELEASE_NULL(animationCache); }

// The battle's overlays: the pause panel's buttons, the result panel, the game-over panel with the
// paid revival, and the rate-for-reward button.
#include <cmath>
#include <cstdint>
#include <limits>

#include "ActorCatalog.h"
#include "GPlayer.h"
#include "GameHelpers.h"
#include "GameLayer.h"
#include "GameSave.h"
#include "PlatformServices.h"
#include "PlayerInfo.h"
#include "RateReward.h"
#include "SceneManager.h"
#include "ScreenKit.h"
#include "SpriteNumber.h"

using namespace cocos2d;

namespace {

// The final level and sub-level; showResultButtons compares the battle's current pair with them to
// decide whether a next button is offered.
constexpr int kLastLevel = 7;
constexpr int kLastSubLevel = 10;

// The main hero's picture in "deadRole-hd.png", in points from the image's top left.
constexpr float kDeadRoleRects[5][4] = {
    {0, 0, 101.5f, 120.5f},
    {102.5f, 0.5f, 118, 112},
    {222, 0.5f, 129.5f, 118.5f},
    {2, 120.5f, 128.5f, 121},
    {134, 128, 107.5f, 105.5f},
};

// Every panel node goes in under its own tag, so the callbacks can later hide or remove each piece
// by tag alone; the sprite is returned so the caller can set its scale.
CCSprite* addSprite(CCNode* parent, const char* image, const CCPoint& position, int z, int tag)
{
    CCSprite* sprite = CCSprite::create(image);
    sprite->setPosition(position);
    parent->addChild(sprite, z, tag);
    return sprite;
}

} // namespace

void GameLayer::menuPauseCallback(CCObject* sender)
{
    (void)sender;
    // The panel never opens over a won battle, a dead hero, a running victory countdown or an open
    // pause panel, so it cannot stack on the result or game-over panels.
    if (won || (hero && hero->dead) || victoryTicks > 0 || paused)
        return;
    playEffect("click.mp3");
    // Pausing is the paused flag plus swapping which nodes are visible: the pause button hides
    // while the resume, background, main and continue nodes appear.
    paused = true;
    setNodeVisible(kTagPauseButton, false);
    setNodeVisible(kTagResumeButton, true);
    setNodeVisible(kTagPauseBg, true);
    setNodeVisible(kTagMainButton, true);
    setNodeVisible(kTagContinueButton, true);
}

void GameLayer::menuResumeCallback(CCObject* sender)
{
    (void)sender;
    // There is no guard here, so a call while not paused simply re-shows the pause button and
    // hides the panel nodes again.
    paused = false;
    playEffect("click.mp3");
    setNodeVisible(kTagPauseButton, true);
    setNodeVisible(kTagResumeButton, false);
    setNodeVisible(kTagPauseBg, false);
    setNodeVisible(kTagMainButton, false);
    setNodeVisible(kTagContinueButton, false);
}

// Captions sit 80*k left of centre and the numbers 60*k right of it, on rows 30*k above and 20*k
// below. For example, with W 480, H 320 and k 1, the kills digits land at (300, 190).
void GameLayer::showResultPanel()
{
    const int W = getWinWidth();
    const int H = getWinHeight();
    const float k = ::getScaleY();

    addSprite(this, "scoreBg-hd.png", ccp(W / 2, H / 2), kZResult, kTagResultBg)->setScale(getBackgroundScaleY());
    addSprite(this, "scoreTitle-hd.png", ccp(W / 2, H / 2 + 80 * k), kZResult, kTagResultTitle)->setScale(1.0f);
    addSprite(this, "enemyNum-hd.png", ccp(W / 2 - 80 * k, H / 2 + 30 * k), kZResult, kTagResultKillsCaption)->setScale(1.0f);
    addSprite(this, "scoreNum-hd.png", ccp(W / 2 - 80 * k, H / 2 - 20 * k), kZResult, kTagResultScoreCaption)->setScale(1.0f);

    killsNumber = new SpriteNumber();
    SpriteNumber::showDigits(killsNumber, kills, this, static_cast<int>(W / 2 + 60 * k), static_cast<int>(H / 2 + 30 * k));
    resultScoreNumber = new SpriteNumber();
    // The score starts its display at 0; the kills value is the one at the time of the call.
    SpriteNumber::showDigits(resultScoreNumber, 0, this, static_cast<int>(W / 2 + 60 * k), static_cast<int>(H / 2 - 20 * k));
}

void GameLayer::showResultButtons()
{
    const int W = getWinWidth();
    const int H = getWinHeight();
    const float k = ::getScaleY();

    // The big ad is shown before the buttons are built.
    PlatformServices::displayBigAD();

    CCMenuItemSprite* main =
        makeButton("mainButton-hd.png", "mainButtonDown-hd.png", this, menu_selector(GameLayer::menuMainCallback));
    main->setScale(1.0f);
    CCMenu* menu = nullptr;
    // Only on level 7, sub-level 10 does the main button stand alone, centred; on every other
    // sub-level it moves 60*k left to make room for next.
    if (currentLevel == kLastLevel && currentSubLevel == kLastSubLevel) {
        // The last sub-level of the game has nothing to go on to.
        main->setPosition(ccp(W / 2, H / 2 - 80 * k));
        menu = CCMenu::create(main, nullptr);
    } else {
        main->setPosition(ccp(W / 2 - 60 * k, H / 2 - 80 * k));
        CCMenuItemSprite* next =
            makeButton("nextButton-hd.png", "nextButtonDown-hd.png", this, menu_selector(GameLayer::menuNextCallback));
        next->setScale(1.0f);
        next->setPosition(ccp(W / 2 + 60 * k, H / 2 - 80 * k));
        menu = CCMenu::create(main, next, nullptr);
    }
    // With the menu at the origin, its items' positions count in the layer's own coordinates.
    menu->setPosition(CCPointZero);
    addChild(menu, kZResult, kTagResultMenu);
}

int GameLayer::revivePrice() const
{
    // A price past the int range could never be paid; it stops there instead of wrapping.
    const double price = std::pow(2.0, reviveCount) * currentLevel;
    if (price >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int>(price);
}

void GameLayer::showGameOverPanel()
{
    const int W = getWinWidth();
    const int H = getWinHeight();
    const float k = ::getScaleY();
    const float sx = ::getScaleX();

    PlatformServices::displayBigAD();

    // Like every full-screen background: scaling it on phones too halves the "-hd" image to the
    // screen.
    fitToScreen(addSprite(this, "deadBg-hd.png", ccp(W / 2, H / 2), kZPanel, kTagDeadBg));

    addSprite(this, "deadTitle-hd.png", ccp(W / 2, H / 2 + 100 * k), kZPanel, kTagDeadTitle)->setScale(1.0f);

    CCSprite* role = addSprite(this, "deadRole-hd.png", ccp(W / 2, H / 2 + 25 * k), kZPanel, kTagDeadRole);
    role->setScale(1.0f);
    // A hero id outside 1..5 falls back to the first picture. The rect is in points of the "-hd"
    // image, so it is multiplied by getHdFactor(): hero 3 with a factor of 2 gives (444, 1, 259,
    // 237).
    const float* rect = kDeadRoleRects[(heroId >= 1 && heroId <= 5 ? heroId : 1) - 1];
    const float hd = getHdFactor();
    role->setTextureRect(CCRect(rect[0] * hd, rect[1] * hd, rect[2] * hd, rect[3] * hd));

    addSprite(this, "diamondIcon.png", ccp(W / 2 - 15 * sx, H / 2 - 60 * k), kZPanel, kTagDiamondIcon)->setScale(2.0f);

    // Sixteen characters hold any int in decimal, including the clamped maximum.
    char price[16];
    snprintf(price, sizeof price, "%d", revivePrice());
    CCLabelTTF* priceLabel = CCLabelTTF::create(price, "Verdana-Bold", 12);
    priceLabel->setPosition(ccp(W / 2 + 15 * sx, H / 2 - 60 * k));
    addChild(priceLabel, kZPanel, kTagRevivePrice);

    CCMenuItemSprite* revive =
        makeButton("saveButton-hd.png", "saveButtonDown-hd.png", this, menu_selector(GameLayer::menuReviveCallback));
    revive->setScale(1.0f);
    revive->setPosition(ccp(W / 2, H / 2 - 100 * k));
    CCMenu* reviveMenu = CCMenu::create(revive, nullptr);
    reviveMenu->setPosition(CCPointZero);
    addChild(reviveMenu, kZPanel, kTagReviveMenu);

    CCMenuItemSprite* skip =
        makeButton("skipButton-hd.png", "skipButtonDown-hd.png", this, menu_selector(GameLayer::menuMainCallback));
    skip->setScale(1.2f);
    CCMenu* skipMenu = CCMenu::create(skip, nullptr);
    skipMenu->setPosition(ccp(50 * k, H - 20 * k));
    addChild(skipMenu, kZPanel, kTagSkipMenu);

    // Allocated here and freed by menuReviveCallback once the revival is paid.
    diamondNumber = new SpriteNumber();
    SpriteNumber::show(diamondNumber, PlayerInfo::getInstance()->diamond, this, static_cast<int>(W - 80 * k),
                       static_cast<int>(H - 20 * k));
}

void GameLayer::addRateButton()
{
    // The button is offered only to players who have not rated and only while the online parameter
    // "rate2" is "1". It is added hidden.
    if (GameSave::isRated() || PlatformServices::onlineParameter("rate2") != "1")
        return;
    const float pad = getPadFactor();
    CCMenuItemSprite* rate =
        makeButton("rateButton-hd.png", "rateButton-hd.png", this, menu_selector(GameLayer::menuRateCallback));
    rate->setScale(1.0f);
    CCMenu* menu = CCMenu::create(rate, nullptr);
    menu->setPosition(ccp(getWinWidth() / 2 + 20 * pad, getWinHeight() / 2 + 90 * pad));
    menu->setVisible(false);
    addChild(menu, kZPanel, kTagRateMenu);
}

void GameLayer::menuReviveCallback(CCObject* sender)
{
    (void)sender;
    PlayerInfo* info = PlayerInfo::getInstance();
    const int price = revivePrice();
    // When the balance is short, a two-second message appears and the game-over panel stays up
    // with nothing charged.
    if (info->diamond < price) {
        showFloatingMessage("复活所需的元宝不够", 2.0f);
        return;
    }
    info->diamond -= price;
    // The purchase is saved before the revival, and reviveCount rises so the next price doubles.
    info->save();
    ++reviveCount;
    playMusic(currentMusic.c_str());
    playEffect("choiced.mp3");

    hero->dead = false;
    hero->hp = hero->shownHp = hero->maxHp;
    hero->setAction(HeroAction::Stand);
    // Index 0 of players is the main hero, so the loop revives only the partners and gathers them
    // at the hero's position.
    for (unsigned int i = 1; i < players->count(); ++i) {
        GPlayer* partner = static_cast<GPlayer*>(players->objectAtIndex(i));
        partner->dead = false;
        partner->hp = partner->shownHp = partner->maxHp;
        partner->setAction(HeroAction::Stand);
        partner->setPosition(hero->x, hero->y);
    }

    // The digit sprites are taken off the layer before the object is deleted. The field is then
    // nulled so no later panel reads a freed object.
    SpriteNumber::remove(diamondNumber, this);
    delete diamondNumber;
    diamondNumber = nullptr;
    // The rate menu goes as well, since it belongs to the game-over panel.
    for (int tag : {kTagDeadBg, kTagDeadRole, kTagReviveMenu, kTagSkipMenu, kTagDeadTitle, kTagRateMenu,
                    kTagDiamondIcon, kTagRevivePrice})
        removeTagged(tag, true);
}

void GameLayer::menuRateCallback(CCObject* sender)
{
    (void)sender;
    // The button is removed before the reward, so it cannot be pressed a second time.
    removeTagged(kTagRateMenu, true);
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
    // The loop is unscheduled before cleanupBattle, so no tick runs on a battle that is being
    // taken down.
    leaving.click().unschedule();
    cleanupBattle();
    // Unused textures are dropped after the cleanup, so the battle's textures can go too. True
    // picks the level selection (next); false picks the start scene (main or skip).
    leaving.dropUnusedTextures().replaceScene([toLevelSelection] {
        SceneManager* scenes = SceneManager::getInstance();
        return toLevelSelection ? scenes->getLevelScene() : scenes->getStartScene();
    });
}

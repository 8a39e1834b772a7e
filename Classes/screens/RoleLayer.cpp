/*
 * Runs the hero choice before a battle. refresh resets the state and rebuilds five hero buttons, a
 * hidden full-screen fight button and a prompt, and it may start from a preset main hero. pickHero
 * marks the main hero and, in two-hero battles, a different partner, then reveals the fight area
 * once the choice is complete. tick blinks the prompt while that area shows. The fight handler
 * calls startBattle, which switches to the battle scene, clears the leaving screen, counts hero
 * use, charges the sub-level's action value and saves.
 */
#include "RoleLayer.h"

#include "GameHelpers.h"
#include "GameLayer.h"
#include "PlatformServices.h"
#include "PlayerInfo.h"
#include "SceneManager.h"
#include "ScreenKit.h"
#include "SubLevelLayer.h"

using namespace cocos2d;

namespace {

// The three prompt texts, in the order setPrompt uses them: picking the main hero, picking the
// partner, and the tap that starts the fight.
const char* const kPickMain = "请选择出战的主将";
const char* const kPickPartner = "请选择出战的副将";
const char* const kTapToFight = "点击屏幕出战";

struct HeroButton {
    const char* normal;
    const char* selected;
    const char* disabled; // null: the hero is never locked
};

// Indexed by hero id minus 1; only the first hero has no disabled picture, and requiredTeamLevel
// gives 0 for it.
const HeroButton kHeroButtons[kPlayerCount] = {
    {"role1Button-hd.png", "role1ButtonDown-hd.png", nullptr},
    {"role2Button-hd.png", "role2ButtonDown-hd.png", "role2ButtonDisable-hd.png"},
    {"role3Button-hd.png", "role3ButtonDown-hd.png", "role3ButtonDisable-hd.png"},
    {"role4Button-hd.png", "role4ButtonDown-hd.png", "role4ButtonDisable-hd.png"},
    {"role5Button-hd.png", "role5ButtonDown-hd.png", "role5ButtonDisable-hd.png"},
};

// A menu handler receives only its sender, so each hero gets its own handler that forwards its id
// to pickHero.
const SEL_MenuHandler kHeroHandlers[kPlayerCount] = {
    menu_selector(RoleLayer::menuHero1Callback), menu_selector(RoleLayer::menuHero2Callback),
    menu_selector(RoleLayer::menuHero3Callback), menu_selector(RoleLayer::menuHero4Callback),
    menu_selector(RoleLayer::menuHero5Callback),
};

} // namespace

bool RoleLayer::init() { return CCLayer::init(); }

// Hero 3 sits at the centre and each id step moves 80 pad units, so hero 1 is 160 left and hero 5
// is 160 right, all 30 above the middle.
CCPoint RoleLayer::heroPosition(int heroId) const
{
    const float pad = getPadFactor();
    return ccp(getWinWidth() / 2 + (heroId - 3) * 80 * pad, getWinHeight() / 2 + 30 * pad);
}

void RoleLayer::refresh(int level, int subLevel, bool twoHeroes, int heroId)
{
    PlayerInfo* player = PlayerInfo::getInstance();
    player->updateActionValue();
    this->twoHeroes = twoHeroes;
    // A preset outside the five heroes would reach the battle as an unknown actor.
    mainHero = (heroId >= 1 && heroId <= kPlayerCount) ? heroId : 0;
    partnerHero = 0;
    this->level = level;
    this->subLevel = subLevel;
    busy = false;
    PlatformServices::reloadJewelNumber();
    // Normally the leaving handler has emptied the layer; a second hand-out without a leave in
    // between must start the choice afresh, not stack a second screen over the first.
    removeAllChildrenWithCleanup(true);
    // tick is scheduled again at the end, so only that schedule remains.
    unscheduleAllSelectors();

    const int W = getWinWidth();
    const int H = getWinHeight();
    const float pad = getPadFactor();

    CCSprite* title = CCSprite::create("roleName-hd.png");
    title->setPosition(ccp(W / 2, H / 2 + 105 * pad));
    title->setScale(1.0f);
    addChild(title);

    CCMenu* heroes = CCMenu::create();
    heroes->setPosition(CCPointZero);
    for (int n = 1; n <= kPlayerCount; ++n) {
        const HeroButton& art = kHeroButtons[n - 1];
        CCMenuItemSprite* item = makeButton(art.normal, art.selected, art.disabled, this, kHeroHandlers[n - 1]);
        item->setScale(1.0f);
        item->setPosition(heroPosition(n));
        heroes->addChild(item);
    }
    addChild(heroes);
    // The hero buttons were added in id order, so child index n - 1 is hero n; hero 4, for
    // example, stays locked below team level 15.
    for (int n = 2; n <= kPlayerCount; ++n) {
        if (player->level < requiredTeamLevel(n))
            static_cast<CCMenuItem*>(heroes->getChildren()->objectAtIndex(n - 1))->setEnabled(false);
    }

    addBackButton(this, menu_selector(RoleLayer::menuBackCallback));

    CCSprite* bottom = CCSprite::create("roleBottom-hd.png");
    bottom->setPosition(ccp(W / 2, 150 * pad));
    addChild(bottom);
    bottom->setScale(1.0f);

    // Once shown, the fight area lies over everything and takes every tap: its menu is added last
    // and so is asked first among menus of equal priority.
    CCMenuItemSprite* fight = makeButton("fullButton.png", "fullButton.png", "fullButton.png", this,
                                         menu_selector(RoleLayer::menuFightCallback));
    fight->setPosition(ccp(W / 2, H / 2));
    fitToScreen(fight);
    CCMenu* fightMenu = CCMenu::create(fight, nullptr);
    fightMenu->setPosition(CCPointZero);
    // The fight menu stays hidden until showFightArea runs.
    addChild(fightMenu, kFightZOrder, kTagFightMenu);
    fightMenu->setVisible(false);

    CCLabelTTF* prompt = CCLabelTTF::create("", "Verdana-Bold", 15 * pad);
    prompt->setPosition(ccp(W / 2, H - 20 * pad));
    addChild(prompt, 0, kTagPrompt);

    // A preset main hero skips its own pick: in a two-hero battle the partner prompt follows, and
    // otherwise the fight area shows at once.
    if (mainHero > 0) {
        if (this->twoHeroes) {
            setPrompt(kPickPartner);
            addMarker("roleChoice1.png", mainHero);
        } else {
            addMarker("roleChoice1.png", mainHero);
            setPrompt(kTapToFight);
            showFightArea();
        }
    } else {
        setPrompt(kPickMain);
    }

    // An interval of 0 runs tick every frame.
    schedule(schedule_selector(RoleLayer::tick), 0.0f);
}

void RoleLayer::addMarker(const char* image, int heroId)
{
    CCSprite* marker = CCSprite::create(image);
    marker->setPosition(heroPosition(heroId));
    marker->setScale(1.0f);
    addChild(marker);
}

void RoleLayer::setPrompt(const char* text)
{
    // The prompt is found by its tag, so once the layer has been emptied this call does nothing.
    if (CCLabelTTF* prompt = dynamic_cast<CCLabelTTF*>(getChildByTag(kTagPrompt)))
        prompt->setString(text);
}

void RoleLayer::showFightArea()
{
    if (CCNode* fightMenu = getChildByTag(kTagFightMenu))
        fightMenu->setVisible(true);
}

void RoleLayer::menuHero1Callback(CCObject*) { pickHero(1); }
void RoleLayer::menuHero2Callback(CCObject*) { pickHero(2); }
void RoleLayer::menuHero3Callback(CCObject*) { pickHero(3); }
void RoleLayer::menuHero4Callback(CCObject*) { pickHero(4); }
void RoleLayer::menuHero5Callback(CCObject*) { pickHero(5); }

void RoleLayer::pickHero(int n)
{
    // After the fight tap has set busy, hero taps change nothing.
    if (busy)
        return;
    playEffect("click.mp3");
    if (twoHeroes) {
        if (mainHero > 0) {
            // Tapping the main hero again does nothing, so a partner always differs from the main
            // hero; a later tap on another hero replaces the partner and adds another marker.
            if (mainHero == n)
                return;
            partnerHero = n;
            addMarker("roleChoice2.png", n);
            setPrompt(kTapToFight);
            showFightArea();
        } else {
            mainHero = n;
            addMarker("roleChoice1.png", n);
            setPrompt(kPickPartner);
        }
        return;
    }
    // In a one-hero battle each tap replaces the main hero and shows the fight area.
    partnerHero = 0;
    mainHero = n;
    addMarker("roleChoice1.png", n);
    setPrompt(kTapToFight);
    showFightArea();
}

void RoleLayer::tick(float dt)
{
    (void)dt;
    // The prompt shows on ticks 5..9 of every ten and hides on 0..4: tick 13 hides it, tick 17
    // shows it.
    ++blinkTicks;
    CCNode* fightMenu = getChildByTag(kTagFightMenu);
    CCNode* prompt = getChildByTag(kTagPrompt);
    if (fightMenu && prompt && fightMenu->isVisible())
        prompt->setVisible(blinkTicks % 10 >= 5);
}

void RoleLayer::menuFightCallback(CCObject* sender)
{
    (void)sender;
    // Two touches can reach the fight area before the scene changes; one battle, one charge.
    if (busy || mainHero <= 0)
        return;
    busy = true;
    playEffect("choiced.mp3");
    startBattle(this, level, subLevel, mainHero, partnerHero);
}

GameLayer* RoleLayer::startBattle(CCNode* leaving, int level, int subLevel, int mainHero, int partnerHero)
{
    CCScene* scene = SceneManager::getInstance()->getGameScene(level, subLevel, mainHero, partnerHero);
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getRunningScene() || director->getNextScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene); // nothing on screen yet: a battle started straight away
    GameLayer* battle = nullptr;
    // The battle's layer is the first GameLayer among the scene's direct children, or null if
    // there is none.
    for (CCObject* child : *scene->getChildren())
        battle = battle ? battle : dynamic_cast<GameLayer*>(child);
    ScreenExit exit(leaving);
    // With a null leaving node, only the texture drop and the bookkeeping run.
    if (leaving)
        exit.removeChildren();
    exit.dropUnusedTextures();
    PlayerInfo* player = PlayerInfo::getInstance();
    // addUsed takes a zero-based index, so hero id 1 counts in slot 0; a partner of 0 counts
    // nothing.
    player->addUsed(mainHero - 1);
    if (partnerHero > 0)
        player->addUsed(partnerHero - 1);
    // The sub-level selection tested the value, and it can only have grown since.
    player->useActionValue(SubLevelLayer::cost(level, subLevel));
    // The use counts and the charged action value are saved together in this one call.
    player->save();
    if (leaving)
        exit.unschedule();
    return battle;
}

void RoleLayer::menuBackCallback(CCObject* sender)
{
    (void)sender;
    // The back button hands over the same busy flag that the fight tap sets.
    leaveForStartScreen(this, busy);
}

/*
 * Builds the main hub on each refresh: a background, a back button, four buttons that slide in
 * from the right, a header picture with six labels, an experience bar and a looping flame. The
 * labels are made from a table of pointers to members and stored in fields, which tick updates
 * every frame with the action value and its recovery countdown. Every way out goes through
 * leaveTo. It empties the layer, stops tick and clears those fields before the scene changes. Two
 * sliding buttons instead play a click and float a message.
 */
#include "StartLayer.h"

#include <cstdio>

#include "GameHelpers.h"
#include "ScreenKit.h"
#include "PlatformServices.h"
#include "PlayerInfo.h"
#include "SceneManager.h"

using namespace cocos2d;

namespace {

// One header label: font size, box, position in the header picture, colour.
struct HeaderLabel {
    // Points at the StartLayer field that receives the created label.
    CCLabelTTF* StartLayer::*field;
    float fontSize;
    float boxW, boxH;
    float x, y;
    ccColor3B colour;
};

// One sliding button: picture and the handler it leads to.
struct SlidingButton {
    const char* picture;
    SEL_MenuHandler callback;
};

// The flame loops over frames 1..26 at 0.1 s each, so one loop lasts 2.6 s.
constexpr int kFlameFrames = 26;
constexpr float kFlameFrameSeconds = 0.1f;
constexpr int kClosedModeZOrder = 20;

} // namespace

bool StartLayer::init() { return CCLayer::init(); }

// Levels outside 1..kMaxPlayerLevel show a full bar; otherwise 150 exp against a threshold of 600
// gives 25.
float StartLayer::teamExpPercent(int level, int exp)
{
    if (level < 1 || level > kMaxPlayerLevel)
        return 100.0f;
    const int threshold = LevelExp[level - 1];
    // The last level has no threshold: it is as full as a bar gets, as on the upgrade screen.
    if (threshold <= 0)
        return 100.0f;
    return exp * 100.0f / threshold;
}

void StartLayer::refresh()
{
    const int W = getWinWidth();
    const int H = getWinHeight();
    const float s = getPadFactor();
    const float sx = ::getScaleX();

    // A hub handed out twice without being left still shows one of everything.
    removeAllChildrenWithCleanup(true);
    // tick is scheduled again at the end, and dropping the old selector first leaves a single
    // schedule.
    unscheduleAllSelectors();
    PlatformServices::displaySelfBigAD();
    PlayerInfo* player = PlayerInfo::getInstance();
    player->updateActionValue();

    // The hub's picture is half size, so it takes twice the usual background factors.
    addScreenBackground(this, "start_bg.jpg", 2.0f);

    CCMenu* menu = CCMenu::create();
    menu->setPosition(CCPointZero);
    addChild(menu);

    CCMenuItemSprite* back =
        makeButton("backButton-hd.png", "backButtonDown-hd.png", this, menu_selector(StartLayer::menuBackCallback));
    back->setScale(1.0f);
    back->setPosition(ccp(W - 50 * s, 20 * s));
    menu->addChild(back);

    const SlidingButton sliding[4] = {
        {"start_chuzhen.png", menu_selector(StartLayer::menuSortieCallback)},
        {"start_pingluan.png", menu_selector(StartLayer::menuRebellionCallback)},
        {"start_role.png", menu_selector(StartLayer::menuRosterCallback)},
        {"start_pk.png", menu_selector(StartLayer::menuPkCallback)},
    };
    for (int i = 0; i < 4; ++i) {
        CCMenuItemSprite* item = makeButton(sliding[i].picture, sliding[i].picture, this, sliding[i].callback);
        // Each button starts 100 scaled units past the right edge, waits kSlideDelays[i], then
        // takes kSlideSeconds to reach 26 units left of centre shifted by kSlideOffsets[i].
        item->setPosition(ccp(W + 100 * sx, H / 2));
        item->runAction(CCSequence::create(
            CCDelayTime::create(kSlideDelays[i]),
            CCMoveTo::create(kSlideSeconds, ccp(W / 2 - 26 * sx + kSlideOffsets[i] * sx, H / 2)), nullptr));
        item->setScale(2.0f);
        menu->addChild(item);
    }

    // The header picture draws over this button, which lies under it and takes its taps.
    CCMenuItemSprite* headerButton =
        makeButton("start_head.png", "start_head.png", this, menu_selector(StartLayer::menuHeaderCallback));
    headerButton->setPosition(ccp(210 * s, H - 36 * s));
    headerButton->setScale(2.0f);
    menu->addChild(headerButton);

    CCSprite* header = CCSprite::create("start_head.png");
    header->setPosition(ccp(210 * s, H - 36 * s));
    header->setScale(2.0f);
    addChild(header);

    // In the header picture's own coordinates, so they scale with it on every device.
    const HeaderLabel labels[6] = {
        {&StartLayer::levelLabel, 12, 100, 12, 120, 14, ccc3(0, 255, 255)},
        {&StartLayer::powerLabel, 14, 100, 12, 222, 49, ccc3(255, 255, 255)},
        {&StartLayer::actionLabel, 12, 100, 12, 302, 54, ccc3(0, 153, 255)},
        {&StartLayer::actionTimeLabel, 10, 100, 10, 302, 43, ccc3(255, 255, 255)},
        {&StartLayer::diamondLabel, 12, 100, 12, 364, 51, ccc3(253, 165, 10)},
        {&StartLayer::moneyLabel, 12, 100, 12, 429, 51, ccc3(180, 208, 27)},
    };
    for (const HeaderLabel& l : labels) {
        CCLabelTTF* label = CCLabelTTF::create("", "Verdana-Bold", l.fontSize, CCSizeMake(l.boxW, l.boxH),
                                               kCCTextAlignmentLeft, kCCVerticalTextAlignmentCenter);
        label->setPosition(ccp(l.x, l.y));
        label->setColor(l.colour);
        header->addChild(label);
        // Stores the label in the field named by this row, where setHeader and tick find it.
        this->*l.field = label;
    }

    // With midpoint (0, 1) and change rate (1, 0), the bar grows horizontally from its left edge
    // only.
    expBar = CCProgressTimer::create(CCSprite::create("start_head_power.png"));
    expBar->setType(kCCProgressTimerTypeBar);
    expBar->setMidpoint(ccp(0, 1));
    expBar->setBarChangeRate(ccp(1, 0));
    expBar->setPosition(ccp(150, 30));
    header->addChild(expBar);

    CCSprite* flame = CCSprite::create("jindutiaoranshao1.png");
    flame->setScale(1.0f);
    flame->setPosition(ccp(145, 54));
    // GL_ONE for both factors adds the flame's colour onto what lies beneath, so black in the
    // frames leaves the header unchanged.
    ccBlendFunc additive;
    additive.src = GL_ONE;
    additive.dst = GL_ONE;
    flame->setBlendFunc(additive);
    header->addChild(flame);
    CCAnimation* burning = CCAnimation::create();
    for (int frame = 1; frame <= kFlameFrames; ++frame) {
        char name[32];
        std::snprintf(name, sizeof name, "jindutiaoranshao%d.png", frame);
        burning->addSpriteFrameWithFileName(name);
    }
    burning->setDelayPerUnit(kFlameFrameSeconds);
    flame->runAction(CCRepeatForever::create(CCAnimate::create(burning)));

    setHeader(player->level, player->getTeamPower(), player->actionValue, player->diamond, player->money,
              teamExpPercent(player->level, player->exp));

    schedule(schedule_selector(StartLayer::tick), 0.0f);
}

void StartLayer::setHeader(int level, int power, int actionValue, int diamond, int money, float expPercent)
{
    char text[64];
    std::snprintf(text, sizeof text, "Lv%d", level);
    levelLabel->setString(text);
    std::snprintf(text, sizeof text, "%d", actionValue);
    actionLabel->setString(text);
    std::snprintf(text, sizeof text, "%d", power);
    powerLabel->setString(text);
    std::snprintf(text, sizeof text, "%d", diamond);
    diamondLabel->setString(text);
    std::snprintf(text, sizeof text, "%d", money);
    moneyLabel->setString(text);
    expBar->setPercentage(expPercent);
}

void StartLayer::tick(float dt)
{
    (void)dt;
    // After leaveTo the label fields are null, so a tick that still arrives does nothing.
    if (!actionLabel || !actionTimeLabel)
        return;
    PlayerInfo* player = PlayerInfo::getInstance();
    char text[64];
    // The label shows the value before this frame's credit and catches up on the next frame.
    std::snprintf(text, sizeof text, "%d", player->actionValue);
    actionLabel->setString(text);
    // The returned value is read as a count of seconds.
    const int secs = player->recoverActionValue();
    const int minutes = secs / 60;
    const int seconds = secs % 60;
    // Seconds below 10 get a leading zero: 125 shows 2:05, and 600 shows 10:00.
    std::snprintf(text, sizeof text, seconds >= 10 ? "%d:%d" : "%d:0%d", minutes, seconds);
    actionTimeLabel->setString(text);
}

void StartLayer::leaveTo(const std::function<CCScene*()>& target)
{
    ScreenExit leaving(this);
    // The fields are cleared only after the children are gone and tick has stopped, and before the
    // scene changes.
    leaving.click().removeChildren().unschedule();
    expBar = nullptr;
    levelLabel = powerLabel = diamondLabel = moneyLabel = actionLabel = actionTimeLabel = nullptr;
    leaving.replaceScene(target);
}

void StartLayer::showClosedMode()
{
    playEffect("click.mp3");
    // Z-order 20 floats the message above the hub's children, which are added at the default
    // order.
    floatMessage(this, "暂未开放", kClosedModeZOrder);
}

void StartLayer::menuSortieCallback(CCObject* sender)
{
    (void)sender;
    leaveTo([] { return SceneManager::getInstance()->getLevelScene(); });
}

void StartLayer::menuRebellionCallback(CCObject* sender)
{
    (void)sender;
    showClosedMode();
}

void StartLayer::menuRosterCallback(CCObject* sender)
{
    (void)sender;
    // Mode 2 is passed along, though the roster draws the same for every mode.
    leaveTo([] { return SceneManager::getInstance()->getRankScene(2); });
}

void StartLayer::menuPkCallback(CCObject* sender)
{
    (void)sender;
    showClosedMode();
}

void StartLayer::menuBackCallback(CCObject* sender)
{
    (void)sender;
    leaveTo([] { return SceneManager::getInstance()->getTopScene(); });
}

void StartLayer::menuHeaderCallback(CCObject* sender)
{
    (void)sender;
    // The header opens the upgrade scene for hero id 1.
    leaveTo([] { return SceneManager::getInstance()->getUpdateScene(1); });
}

/*
 * Builds the battle layer's pause, result and game-over panels and the rate button, and takes them
 * down again. Each node is added to the GameLayer under a fixed tag, and later calls find it by
 * that tag. The pause panel is built hidden, and showPause only swaps what is visible. The result
 * panel is built by showResult, its score is counted up by rollScore, and showResultButtons then
 * adds the buttons. The three digit records are owned here and released by dropRecord,
 * closeGameOver or dropNumbers.
 */
#include "BattlePanels.h"

#include <cstdio>

#include "GameHelpers.h"
#include "GameLayer.h"
#include "GameSave.h"
#include "PlatformServices.h"
#include "PlayerInfo.h"
#include "ScreenKit.h"
#include "SpriteNumber.h"

using namespace cocos2d;

namespace {

// The main hero's picture in "deadRole-hd.png", in points from the image's top left.
constexpr float kDeadRoleRects[5][4] = {
    {0, 0, 101.5f, 120.5f},   {102.5f, 0.5f, 118, 112},   {222, 0.5f, 129.5f, 118.5f},
    {2, 120.5f, 128.5f, 121}, {134, 128, 107.5f, 105.5f},
};

// The pause panel's nodes, shown while it is open; the pause button shows while it is closed.
constexpr int kPausePanelTags[] = {GameLayer::kTagResumeButton, GameLayer::kTagPauseBg, GameLayer::kTagMainButton,
                                   GameLayer::kTagContinueButton};

// What a paid revival takes away: the game-over panel and the rate button on it.
constexpr int kGameOverTags[] = {GameLayer::kTagDeadBg,      GameLayer::kTagDeadRole,    GameLayer::kTagReviveMenu,
                                 GameLayer::kTagSkipMenu,    GameLayer::kTagDeadTitle,   GameLayer::kTagRateMenu,
                                 GameLayer::kTagDiamondIcon, GameLayer::kTagRevivePrice, GameLayer::kTagBalanceIcon};

// Returns the sprite so the caller can set its scale after it is added.
CCSprite* addSprite(CCNode* parent, const char* image, const CCPoint& position, int z, int tag)
{
    CCSprite* sprite = CCSprite::create(image);
    sprite->setPosition(position);
    parent->addChild(sprite, z, tag);
    return sprite;
}

// Takes the member by reference, so it is nulled here; a null record does nothing, which lets each
// drop be called more than once.
void dropRecord(SpriteNumber*& record, CCNode* parent)
{
    if (!record)
        return;
    SpriteNumber::remove(record, parent);
    delete record;
    record = nullptr;
}

} // namespace

// Unlike dropRecord, this does not take the digit nodes off the layer: it only releases the
// record's hold on its digits array and deletes the record.
BattlePanels::~BattlePanels()
{
    // Only a layer torn down mid-battle (the process or a test ending) still holds the records.
    for (SpriteNumber** record : {&killsNumber, &resultScoreNumber, &diamondNumber}) {
        if (*record)
            CC_SAFE_RELEASE((*record)->digits);
        delete *record;
        *record = nullptr;
    }
}

// Only the pause button starts visible. The pause and resume buttons share the top-right spot, and
// showPause shows one of them at a time.
void BattlePanels::buildPause()
{
    const int W = getWinWidth();
    const int H = getWinHeight();
    const float k = ::getScaleY();

    CCSprite* background = CCSprite::create("pauseBg-hd.png");
    background->setPosition(ccp(W / 2, H / 2));
    background->setScale(1.0f);
    background->setVisible(false);
    m_layer->addChild(background, GameLayer::kZPanel, GameLayer::kTagPauseBg);

    struct Button {
        int tag;
        const char* normal;
        const char* selected;
        CCPoint position;
        bool visible;
        SEL_MenuHandler selector;
    };
    // Continue sits 60·k right of centre and main 60·k left, both 20·k below the middle.
    const Button buttons[] = {
        {GameLayer::kTagContinueButton, "continueButton-hd.png", "continueButtonDown-hd.png",
         ccp(W / 2 + 60 * k, H / 2 - 20 * k), false, menu_selector(GameLayer::menuResumeCallback)},
        {GameLayer::kTagMainButton, "mainButton-hd.png", "mainButtonDown-hd.png", ccp(W / 2 - 60 * k, H / 2 - 20 * k),
         false, menu_selector(GameLayer::menuMainCallback)},
        {GameLayer::kTagPauseButton, "pauseButton-hd.png", "pauseButtonDown-hd.png", ccp(W - 30 * k, H - 20 * k), true,
         menu_selector(GameLayer::menuPauseCallback)},
        {GameLayer::kTagResumeButton, "resumeButton-hd.png", "resumeButtonDown-hd.png", ccp(W - 30 * k, H - 20 * k),
         false, menu_selector(GameLayer::menuResumeCallback)},
    };
    for (const Button& b : buttons) {
        CCMenuItemSprite* item =
            CCMenuItemSprite::create(CCSprite::create(b.normal), CCSprite::create(b.selected), m_layer, b.selector);
        item->setScale(1.0f);
        // Each button gets its own menu under its own tag, so showPause can show or hide it alone.
        CCMenu* menu = CCMenu::create(item, nullptr);
        menu->setPosition(b.position);
        menu->setVisible(b.visible);
        m_layer->addChild(menu, GameLayer::kZPanel, b.tag);
    }
}

// Opening hides the pause button and shows the resume button, background, main and continue
// buttons; closing does the reverse. A tag with no node is skipped by setNodeVisible.
void BattlePanels::showPause(bool open)
{
    m_layer->hud.setNodeVisible(GameLayer::kTagPauseButton, !open);
    for (int tag : kPausePanelTags)
        m_layer->hud.setNodeVisible(tag, open);
}

// The score digits start at 0, and rollScore later counts them up to the real score.
void BattlePanels::showResult(int kills)
{
    const int W = getWinWidth();
    const int H = getWinHeight();
    const float k = ::getScaleY();
    const int z = GameLayer::kZResult;

    addSprite(m_layer, "scoreBg-hd.png", ccp(W / 2, H / 2), z, GameLayer::kTagResultBg)
        ->setScale(getBackgroundScaleY());
    addSprite(m_layer, "scoreTitle-hd.png", ccp(W / 2, H / 2 + 80 * k), z, GameLayer::kTagResultTitle)->setScale(1.0f);
    addSprite(m_layer, "enemyNum-hd.png", ccp(W / 2 - 80 * k, H / 2 + 30 * k), z, GameLayer::kTagResultKillsCaption)
        ->setScale(1.0f);
    addSprite(m_layer, "scoreNum-hd.png", ccp(W / 2 - 80 * k, H / 2 - 20 * k), z, GameLayer::kTagResultScoreCaption)
        ->setScale(1.0f);

    killsNumber = new SpriteNumber();
    SpriteNumber::showDigits(killsNumber, kills, m_layer, static_cast<int>(W / 2 + 60 * k),
                             static_cast<int>(H / 2 + 30 * k));
    resultScoreNumber = new SpriteNumber();
    SpriteNumber::showDigits(resultScoreNumber, 0, m_layer, static_cast<int>(W / 2 + 60 * k),
                             static_cast<int>(H / 2 - 20 * k));
}

// Counts the shown score up as resultTicks falls: with score 1000 and panelTick 60, resultTicks 45
// shows 1000·15/60 = 250, and resultTicks 0 shows 1000. panelTick must not be zero.
void BattlePanels::rollScore(int score, int resultTicks, int panelTick)
{
    // Does nothing before showResult has run or after dropNumbers.
    if (!resultScoreNumber)
        return;
    const int W = getWinWidth();
    const int H = getWinHeight();
    const float k = ::getScaleY();
    // Multiplies in 64 bits, so a large score times the tick count cannot wrap.
    const long long rolled = static_cast<long long>(score) * (panelTick - resultTicks) / panelTick;
    SpriteNumber::showDigits(resultScoreNumber, static_cast<int>(rolled), m_layer, static_cast<int>(W / 2 + 60 * k),
                             static_cast<int>(H / 2 - 20 * k));
}

void BattlePanels::showResultButtons(bool lastSubLevel)
{
    const int W = getWinWidth();
    const int H = getWinHeight();
    const float k = ::getScaleY();

    PlatformServices::displayBigAD();

    CCMenuItemSprite* main =
        makeButton("mainButton-hd.png", "mainButtonDown-hd.png", m_layer, menu_selector(GameLayer::menuMainCallback));
    main->setScale(1.0f);
    CCMenu* menu = nullptr;
    if (lastSubLevel) {
        // The last sub-level of the game has nothing to go on to.
        main->setPosition(ccp(W / 2, H / 2 - 80 * k));
        menu = CCMenu::create(main, nullptr);
    } else {
        main->setPosition(ccp(W / 2 - 60 * k, H / 2 - 80 * k));
        CCMenuItemSprite* next = makeButton("nextButton-hd.png", "nextButtonDown-hd.png", m_layer,
                                            menu_selector(GameLayer::menuNextCallback));
        next->setScale(1.0f);
        next->setPosition(ccp(W / 2 + 60 * k, H / 2 - 80 * k));
        menu = CCMenu::create(main, next, nullptr);
    }
    // With the menu at the origin, the items' positions are layer coordinates.
    menu->setPosition(CCPointZero);
    m_layer->addChild(menu, GameLayer::kZResult, GameLayer::kTagResultMenu);
}

// Builds the game-over panel: title, the hero's picture, the revive price with its icon, the
// revive and skip buttons, and the player's diamond balance.
void BattlePanels::showGameOver(int heroId, int price)
{
    const int W = getWinWidth();
    const int H = getWinHeight();
    const float k = ::getScaleY();
    const float sx = ::getScaleX();
    const int z = GameLayer::kZPanel;

    PlatformServices::displayBigAD();

    // Like every full-screen background: scaling it on phones too halves the "-hd" image to the
    // screen.
    fitToScreen(addSprite(m_layer, "deadBg-hd.png", ccp(W / 2, H / 2), z, GameLayer::kTagDeadBg));

    addSprite(m_layer, "deadTitle-hd.png", ccp(W / 2, H / 2 + 100 * k), z, GameLayer::kTagDeadTitle)->setScale(1.0f);

    CCSprite* role = addSprite(m_layer, "deadRole-hd.png", ccp(W / 2, H / 2 + 25 * k), z, GameLayer::kTagDeadRole);
    role->setScale(1.0f);
    // Any heroId outside 1..5 falls back to the first hero's picture; heroId 3 reads row 2, {222,
    // 0.5, 129.5, 118.5}, and each value is then scaled by the HD factor.
    const float* rect = kDeadRoleRects[(heroId >= 1 && heroId <= 5 ? heroId : 1) - 1];
    const float hd = getHdFactor();
    role->setTextureRect(CCRect(rect[0] * hd, rect[1] * hd, rect[2] * hd, rect[3] * hd));

    addSprite(m_layer, "diamondIcon.png", ccp(W / 2 - 15 * sx, H / 2 - 60 * k), z, GameLayer::kTagDiamondIcon)
        ->setScale(2.0f);

    char text[16];
    // Sixteen characters hold any int with its sign and terminator.
    snprintf(text, sizeof text, "%d", price);
    CCLabelTTF* priceLabel = CCLabelTTF::create(text, "Verdana-Bold", 12);
    priceLabel->setPosition(ccp(W / 2 + 15 * sx, H / 2 - 60 * k));
    m_layer->addChild(priceLabel, z, GameLayer::kTagRevivePrice);

    CCMenuItemSprite* revive =
        makeButton("saveButton-hd.png", "saveButtonDown-hd.png", m_layer, menu_selector(GameLayer::menuReviveCallback));
    revive->setScale(1.0f);
    revive->setPosition(ccp(W / 2, H / 2 - 100 * k));
    CCMenu* reviveMenu = CCMenu::create(revive, nullptr);
    reviveMenu->setPosition(CCPointZero);
    m_layer->addChild(reviveMenu, z, GameLayer::kTagReviveMenu);

    CCMenuItemSprite* skip =
        makeButton("skipButton-hd.png", "skipButtonDown-hd.png", m_layer, menu_selector(GameLayer::menuMainCallback));
    skip->setScale(1.2f);
    CCMenu* skipMenu = CCMenu::create(skip, nullptr);
    skipMenu->setPosition(ccp(50 * k, H - 20 * k));
    m_layer->addChild(skipMenu, z, GameLayer::kTagSkipMenu);

    // Unlike the result numbers, this record is made with SpriteNumber::show, and it reads the
    // current balance from PlayerInfo.
    diamondNumber = new SpriteNumber();
    SpriteNumber::show(diamondNumber, PlayerInfo::getInstance()->diamond, m_layer, static_cast<int>(W - 80 * k),
                       static_cast<int>(H - 20 * k));
    // The balance is a bare number without the ingot icon that the revive price has beside it.
    addSprite(m_layer, "diamondIcon.png", CCPointZero, z, GameLayer::kTagBalanceIcon)->setScale(2.0f);
    // Must come after the digits are shown, because it reads their bounding boxes.
    placeBalanceIcon();
}

void BattlePanels::placeBalanceIcon()
{
    CCNode* icon = m_layer->getChildByTag(GameLayer::kTagBalanceIcon);
    // With no icon, record or digits array yet, the icon keeps its place.
    if (!icon || !diamondNumber || !diamondNumber->digits)
        return;
    // The balance is centred on its point and grows both ways, so the icon follows its first digit.
    for (int j = SpriteNumber::kMaxDigits - 1; j >= 0; --j) {
        // Scans from the highest index down and stops at the first visible digit. The icon's
        // centre goes half its width plus 3 points (times the pad factor) left of that digit's
        // left edge, so its right edge sits that gap away, level with the digit's middle.
        auto* digit = static_cast<CCNode*>(diamondNumber->digits->objectAtIndex(j));
        if (digit && digit->isVisible()) {
            const CCRect box = digit->boundingBox();
            const float gap = 3.0f * getPadFactor();
            icon->setPosition(ccp(box.getMinX() - gap - icon->boundingBox().size.width / 2, box.getMidY()));
            return;
        }
    }
}

void BattlePanels::addRateButton()
{
    // Built only while the game is not yet rated and the online parameter "rate2" is exactly "1";
    // any other value, including an empty one, skips it.
    if (GameSave::isRated() || PlatformServices::onlineParameter("rate2") != "1")
        return;
    const float pad = getPadFactor();
    CCMenuItemSprite* rate =
        makeButton("rateButton-hd.png", "rateButton-hd.png", m_layer, menu_selector(GameLayer::menuRateCallback));
    rate->setScale(1.0f);
    CCMenu* menu = CCMenu::create(rate, nullptr);
    menu->setPosition(ccp(getWinWidth() / 2 + 20 * pad, getWinHeight() / 2 + 90 * pad));
    // Built hidden on purpose: nothing in the battle shows it, yet its handler still pays if it
    // is ever tapped. Do not "fix" it into view without deciding when it should appear.
    menu->setVisible(false);
    // Tagged kTagRateMenu, so closeGameOver and removeRateButton both take it away.
    m_layer->addChild(menu, GameLayer::kZPanel, GameLayer::kTagRateMenu);
}

void BattlePanels::refreshIngots()
{
    if (diamondNumber) {
        // The balance can change width, so the icon is placed again after the new number is set.
        SpriteNumber::setNumber(diamondNumber, PlayerInfo::getInstance()->diamond);
        placeBalanceIcon();
    }
}

void BattlePanels::closeGameOver()
{
    // The balance record goes first, then the nine tagged nodes, the rate menu among them; tags
    // with no node are skipped.
    dropRecord(diamondNumber, m_layer);
    for (int tag : kGameOverTags)
        removeTagged(tag);
}

void BattlePanels::removeRateButton() { removeTagged(GameLayer::kTagRateMenu); }

// Each drop skips a null record, so this is harmless after closeGameOver has already dropped the
// balance.
void BattlePanels::dropNumbers()
{
    dropRecord(killsNumber, m_layer);
    dropRecord(resultScoreNumber, m_layer);
    dropRecord(diamondNumber, m_layer);
}

void BattlePanels::removeTagged(int tag)
{
    // A panel that never opened has no nodes to take away.
    if (CCNode* node = m_layer->getChildByTag(tag))
        m_layer->removeChild(node, true);
}

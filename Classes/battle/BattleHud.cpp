#include "BattleHud.h"

#include <algorithm>
#include <iterator>

#include "GEnemy.h"
#include "GPlayer.h"
#include "GameFrontLayer.h"
#include "GameBgLayer.h"
#include "GameHelpers.h"
#include "GameLayer.h"
#include "PortraitCells.h"
#include "ScreenKit.h"
#include "SpriteNumber.h"

using namespace cocos2d;

namespace {

// The portrait of an enemy that has fallen.
constexpr int kFallenCell = 21;
// The portrait sheet's cells, in rows of this many.
constexpr float kPortraitW = 85.0f;
constexpr float kPortraitH = 34.5f;
constexpr int kPortraitColumns = 5;
// A HUD node's cell: none, or the main hero's (kept in GameLayer::heroCell).
constexpr int kNoCell = -1;
constexpr int kHeroCellOfLayer = -2;
// The bar images are this many points wide and high.
constexpr float kBarW = 68.5f;
constexpr float kBarH = 5.0f;
// Every bar and loss overlay is shown at this scale.
constexpr float kBarScale = 1.5f;
// The x (times sx) of the bars of the main hero's row and of the enemy and boss rows, and the
// top rows' bar y (H - y, times k).
constexpr float kHeroRowX = 100.0f;
constexpr float kEnemyRowX = 270.0f;
constexpr float kTopBarY = 30.0f;

constexpr int kGoArrowTicks = 150;
constexpr int kEnemyBarTicks = 60;
// The go arrow shows and hides every this many ticks, and calls out every this many.
constexpr int kGoArrowBlinkTicks = 10;
constexpr int kGoArrowCallTicks = 50;

// One row of the HUD table.
struct HudNode {
    int tag;
    const char* image;
    float x, y; // x in points times sx; y as given, from the bottom (fromTop: H - y)
    bool fromTop;
    float scale;
    int cell; // a portrait cell, kNoCell or kHeroCellOfLayer
    bool visible;
};

constexpr HudNode kHud[] = {
    {GameLayer::kTagHeroHead, "headName-hd.png", 50, 23, true, 1.0f, kHeroCellOfLayer, true},
    {GameLayer::kTagHeroBar, "bloodYellow-hd.png", 100, 30, true, kBarScale, kNoCell, true},
    {GameLayer::kTagHeroLoss, "bloodRed-hd.png", 100, 30, true, kBarScale, kNoCell, false},
    {GameLayer::kTagEnemyHead, "headName-hd.png", 220, 23, true, 1.0f, 9, false},
    {GameLayer::kTagEnemyBar, "bloodYellow-hd.png", 270, 30, true, kBarScale, kNoCell, false},
    {GameLayer::kTagEnemyLoss, "bloodRed-hd.png", 270, 30, true, kBarScale, kNoCell, false},
    {GameLayer::kTagBoss1Head, "headName-hd.png", 220, 27, false, 1.0f, 5, false},
    {GameLayer::kTagBoss1Bar, "bloodYellow-hd.png", 270, 20, false, kBarScale, kNoCell, false},
    {GameLayer::kTagBoss1Loss, "bloodRed-hd.png", 270, 20, false, kBarScale, kNoCell, false},
    {GameLayer::kTagBoss2Head, "headName-hd.png", 220, 57, false, 1.0f, 5, false},
    {GameLayer::kTagBoss2Bar, "bloodYellow-hd.png", 270, 50, false, kBarScale, kNoCell, false},
    {GameLayer::kTagBoss2Loss, "bloodRed-hd.png", 270, 50, false, kBarScale, kNoCell, false},
    {GameLayer::kTagBoss3Head, "headName-hd.png", 220, 87, false, 1.0f, 5, false},
    {GameLayer::kTagBoss3Bar, "bloodYellow-hd.png", 270, 80, false, kBarScale, kNoCell, false},
    {GameLayer::kTagBoss3Loss, "bloodRed-hd.png", 270, 80, false, kBarScale, kNoCell, false},
};

// The three boss rows: portrait, bar and loss overlay tags, and the bar's y (times k).
struct BossRow {
    int head, bar, loss;
    float barY;
};
constexpr BossRow kBossRows[] = {
    {GameLayer::kTagBoss1Head, GameLayer::kTagBoss1Bar, GameLayer::kTagBoss1Loss, 20},
    {GameLayer::kTagBoss2Head, GameLayer::kTagBoss2Bar, GameLayer::kTagBoss2Loss, 50},
    {GameLayer::kTagBoss3Head, GameLayer::kTagBoss3Bar, GameLayer::kTagBoss3Loss, 80},
};

void setPortraitCell(CCSprite* sprite, int cell)
{
    const float hd = getHdFactor();
    sprite->setTextureRect(CCRect((cell % kPortraitColumns) * kPortraitW * hd,
                                  (cell / kPortraitColumns) * kPortraitH * hd, kPortraitW * hd, kPortraitH * hd));
}

} // namespace

BattleHud::~BattleHud()
{
    // Only a layer torn down mid-battle (the process or a test ending) still holds the record.
    if (scoreNumber)
        CC_SAFE_RELEASE(scoreNumber->digits);
    delete scoreNumber;
    scoreNumber = nullptr;
}

int BattleHud::portraitCell(int type) { return portraitCellIn(kPortraitCells, type); }

void BattleHud::build()
{
    const int H = getWinHeight();
    const float sx = ::getScaleX();
    const float k = ::getScaleY();
    for (const HudNode& node : kHud) {
        CCSprite* sprite = CCSprite::create(node.image);
        sprite->setPosition(ccp(node.x * sx, node.fromTop ? H - node.y * k : node.y * k));
        if (node.cell != kNoCell)
            setPortraitCell(sprite, node.cell == kHeroCellOfLayer ? m_layer->heroCell : node.cell);
        m_layer->addChild(sprite, GameLayer::kZHud, node.tag);
        sprite->setScale(node.scale);
        sprite->setVisible(node.visible);
    }
}

void BattleHud::buildArrowAndScore(bool reversed)
{
    const int W = getWinWidth();
    const int H = getWinHeight();
    const float k = ::getScaleY();
    CCSprite* arrow = CCSprite::create(reversed ? "goLeft-hd.png" : "goRight-hd.png");
    arrow->setPosition(reversed ? ccp(60 * k, H - 60 * k) : ccp(W - 60 * k, H - 60 * k));
    arrow->setScale(2.5f);
    arrow->setVisible(false);
    m_layer->addChild(arrow, GameLayer::kZGoArrow, GameLayer::kTagGoArrow);
    m_layer->goArrowTicks = 0;

    scoreNumber = new SpriteNumber();
    SpriteNumber::showDigits(scoreNumber, m_layer->hero->score, m_layer, static_cast<int>(W - 100 * ::getScaleX()),
                             static_cast<int>(H - 20 * k));
}

void BattleHud::setNodeVisible(int tag, bool visible)
{
    if (CCNode* node = m_layer->getChildByTag(tag))
        node->setVisible(visible);
}

void BattleHud::stopGoArrow()
{
    m_layer->goArrowTicks = 0;
    setNodeVisible(GameLayer::kTagGoArrow, false);
}

void BattleHud::dropScore()
{
    if (!scoreNumber)
        return;
    SpriteNumber::remove(scoreNumber, m_layer);
    delete scoreNumber;
    scoreNumber = nullptr;
}

void BattleHud::showBar(int lossTag, float value, float max, float rowX, float barY)
{
    CCSprite* loss = static_cast<CCSprite*>(m_layer->getChildByTag(lossTag));
    if (!loss)
        return;
    // Hit points below zero or above the maximum would cut a rectangle outside the image.
    const float f = max > 0.0f ? std::clamp(value * kBarW / max, 0.0f, kBarW) : 0.0f;
    const float hd = getHdFactor();
    loss->setTextureRect(CCRect(f * hd, 0.0f, (kBarW - f) * hd, kBarH * hd));
    loss->setPosition(ccp((f / 2 * kBarScale + rowX) * ::getScaleX(), barY));
    loss->setVisible(true);
}

void BattleHud::showFloatingMessage(const std::string& text, float seconds)
{
    floatMessage(m_layer, text, GameLayer::kZMessage, seconds);
}

void BattleHud::tickStarted() { SpriteNumber::setDigits(scoreNumber, m_layer->hero->score); }

void BattleHud::sceneryStepped(GameBgLayer* bg)
{
    static_cast<GameFrontLayer*>(m_layer->getChildByTag(GameLayer::kTagFront))
        ->updatePosition(bg->cameraX, bg->cameraY);
}

void BattleHud::actorsStepped()
{
    const int H = getWinHeight();
    const float k = ::getScaleY();
    const GPlayer* hero = m_layer->hero;
    const BattleActorList<GEnemy>& enemies = m_layer->world.enemies;

    showBar(GameLayer::kTagHeroLoss, hero->shownHp, hero->maxHp, kHeroRowX, H - kTopBarY * k);

    int& enemyBarTicks = m_layer->enemyBarTicks;
    if (enemyBarTicks > 0)
        --enemyBarTicks;
    if (enemyBarTicks == 0) {
        setNodeVisible(GameLayer::kTagEnemyHead, false);
        setNodeVisible(GameLayer::kTagEnemyBar, false);
        setNodeVisible(GameLayer::kTagEnemyLoss, false);
    }
    for (const GEnemy* e : enemies) {
        if (e->boss || !(e->shownHp > e->hp))
            continue;
        CCSprite* head = static_cast<CCSprite*>(m_layer->getChildByTag(GameLayer::kTagEnemyHead));
        setPortraitCell(head, e->hp <= 0.0f ? kFallenCell : portraitCell(e->type));
        head->setVisible(true);
        setNodeVisible(GameLayer::kTagEnemyBar, true);
        showBar(GameLayer::kTagEnemyLoss, e->shownHp, e->maxHp, kEnemyRowX, H - kTopBarY * k);
        enemyBarTicks = kEnemyBarTicks;
        break;
    }

    for (const BossRow& row : kBossRows) {
        setNodeVisible(row.head, false);
        setNodeVisible(row.bar, false);
        setNodeVisible(row.loss, false);
    }
    int row = 0;
    for (const GEnemy* e : enemies) {
        if (!e->boss)
            continue;
        if (row == static_cast<int>(std::size(kBossRows)))
            break;
        const BossRow& r = kBossRows[row++];
        CCSprite* head = static_cast<CCSprite*>(m_layer->getChildByTag(r.head));
        setPortraitCell(head, portraitCell(e->type));
        head->setVisible(true);
        setNodeVisible(r.bar, true);
        showBar(r.loss, e->shownHp, e->maxHp, kEnemyRowX, r.barY * k);
    }
}

void BattleHud::tickEnded(bool clearedForWave)
{
    int& goArrowTicks = m_layer->goArrowTicks;
    if (clearedForWave)
        goArrowTicks = kGoArrowTicks;
    if (goArrowTicks > 0) {
        setNodeVisible(GameLayer::kTagGoArrow, (goArrowTicks / kGoArrowBlinkTicks) % 2 == 0);
        if (goArrowTicks % kGoArrowCallTicks == 0)
            playEffect("go.mp3");
        if (--goArrowTicks == 0)
            setNodeVisible(GameLayer::kTagGoArrow, false);
    }
}

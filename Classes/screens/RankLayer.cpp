/*
 * Builds the hero roster on each refresh from a background, a frame, a back button, one upgrade
 * button per hero and six sprite-digit counters per hero. The upgrade buttons are locked below
 * PlayerUnlockLevel. The counters come from PlayerInfo's battle, fall and kill counts and from
 * GameSave's top records. They are kept in heroNumbers at index hero * 6 + row. dropNumbers
 * releases their digit objects before each rebuild and in the destructor. Both kinds of button go
 * through leave, which hands the chosen target scene to ScreenExit.
 */
#include "RankLayer.h"

#include "GameHelpers.h"
#include "ScreenKit.h"
#include "GameSave.h"
#include "PlayerInfo.h"
#include "SceneManager.h"

using namespace cocos2d;

// Indexed by hero id minus 1, so hero 3 opens at team level 10.
const int PlayerUnlockLevel[5] = {0, 5, 10, 15, 20};

namespace {

// Horizontal offsets of each hero's counter column and record column, in 480-point units.
const int kCounterX[RankLayer::kHeroCount] = {-164, -75, 14, 103, 192};
// Each record column sits five units left of the matching counter column; hero 0 uses -164 for
// counters and -169 for records.
const int kRecordX[RankLayer::kHeroCount] = {-169, -80, 9, 98, 187};
// Vertical offsets of the six rows: battles, falls, kills, record 1, 2, 3.
const int kRowY[RankLayer::kNumbersPerHero] = {23, 6, -13, -49, -66, -85};
// The first number of each hero's "top%d_%d" keys; the second is the record row 1 to 3.
const int kRecordKey[RankLayer::kHeroCount] = {1, 10, 6, 13, 2};

} // namespace

RankLayer::~RankLayer() { dropNumbers(); }

bool RankLayer::init() { return CCLayer::init(); }

void RankLayer::dropNumbers()
{
    // Each held digits object is released once, and resetting the record keeps a later call, such
    // as the destructor after a refresh, from releasing it again.
    for (SpriteNumber& number : heroNumbers) {
        if (number.digits)
            number.digits->release();
        number = SpriteNumber{};
    }
}

void RankLayer::refresh(int mode)
{
    (void)mode;
    const int W = getWinWidth();
    const int H = getWinHeight();
    const float s = getPadFactor();
    PlayerInfo* player = PlayerInfo::getInstance();

    // A roster handed out twice without being left still shows one of everything.
    removeAllChildrenWithCleanup(true);

    addScreenBackground(this, "rankBg-hd.png");

    CCSprite* frame = CCSprite::create("rankRect-hd.png");
    frame->setPosition(ccp(W / 2, H / 2));
    frame->setScale(1.0f);
    addChild(frame);

    CCMenuItemSprite* back =
        makeButton("quitButton-hd.png", "quitButtonDown-hd.png", this, menu_selector(RankLayer::menuBackCallback));
    back->setScale(1.0f);
    back->setPosition(ccp(W - 50 * s, 20 * s));
    CCMenu* menu = CCMenu::create(back, nullptr);
    menu->setPosition(CCPointZero);
    addChild(menu);

    for (int hero = 1; hero <= kHeroCount; ++hero) {
        CCMenuItemSprite* item = makeLockableButton("update_btn_update.png", "update_btn_update.png", nullptr, this,
                                                    menu_selector(RankLayer::menuHeroCallback));
        item->setScale(1.0f);
        // The tag is the hero id 1..5, which menuHeroCallback reads back.
        menu->addChild(item, 0, hero);
        // Hero 1 sits 176 units left of centre and each next hero 88 further right, so hero 5 sits
        // 176 right, all scaled by the pad factor.
        item->setPosition(ccp(W / 2 - (176 - 88 * (hero - 1)) * s, H / 2 - 118 * s));
        if (player->level < PlayerUnlockLevel[hero - 1])
            item->setEnabled(false);
    }

    dropNumbers();
    for (int h = 0; h < kHeroCount; ++h) {
        const int values[kNumbersPerHero] = {
            player->playerUsed[h],
            player->playerDead[h],
            player->playerKill[h],
            GameSave::getTopRecord(kRecordKey[h], 1),
            GameSave::getTopRecord(kRecordKey[h], 2),
            GameSave::getTopRecord(kRecordKey[h], 3),
        };
        for (int row = 0; row < kNumbersPerHero; ++row) {
            // Rows 0..2 use the counter column and rows 3..5 the record column. For example, hero
            // index 1, row 4 shows GameSave record (10, 2) at W/2 - 80·s, H/2 - 66·s, in slot 1 *
            // 6 + 4 = 10.
            const int column = row < 3 ? kCounterX[h] : kRecordX[h];
            const int x = static_cast<int>(W / 2 + column * s);
            const int y = static_cast<int>(H / 2 + kRowY[row] * s);
            SpriteNumber::show(&heroNumbers[h * kNumbersPerHero + row], values[row], this, x, y);
        }
    }

    player->updateActionValue();
}

void RankLayer::leave(const std::function<CCScene*()>& target)
{
    ScreenExit(this).click().removeChildren().dropUnusedTextures().replaceScene(target);
}

void RankLayer::menuBackCallback(CCObject* sender)
{
    (void)sender;
    leave([] { return SceneManager::getInstance()->getStartScene(); });
}

void RankLayer::menuHeroCallback(CCObject* sender)
{
    const int hero = static_cast<CCNode*>(sender)->getTag();
    leave([hero] { return SceneManager::getInstance()->getUpdateScene(hero); });
}

/*
 * Builds enemy actors. create makes and initialises one, then hands it to the autorelease pool, or
 * deletes it if init fails. init sets up the actor and a retained array for the projectiles it
 * fires, which the destructor releases.
 */
#include "GEnemy.h"

using namespace cocos2d;

GEnemy::~GEnemy() { CC_SAFE_RELEASE(projectiles); }

GEnemy* GEnemy::create(PPAnimation* animation, int type, CCNode* parent)
{
    GEnemy* enemy = new GEnemy();
    if (!enemy->init(animation, type, parent)) {
        delete enemy;
        return nullptr;
    }
    enemy->autorelease();
    return enemy;
}

bool GEnemy::init(PPAnimation* animation, int type, CCNode* parent)
{
    initActor(animation, type, parent);
    setTicksPerFrame(5);
    // Retained so the array outlives the autorelease pool; the release in the destructor balances
    // it.
    projectiles = CCArray::create();
    projectiles->retain();
    return true;
}

// The value is scaled by 30 into all three health fields, so a value of 12 gives 360 each.
void GEnemy::setHp(float v) { maxHp = hp = shownHp = v * 30.0f; }
void GEnemy::setBoss(bool b) { boss = b; }
void GEnemy::setStrength(int32_t) {}
void GEnemy::setPlayers(CCArray* list) { players = list; }
void GEnemy::think() {}
bool GEnemy::updateState(float) { return true; }
void GEnemy::checkAttackHits() {}
// Only hp drops here; shownHp and maxHp keep their values.
void GEnemy::hurt(int32_t damage, bool) { hp -= static_cast<float>(damage); }
void GEnemy::attachEffect(int32_t, bool) {}
void GEnemy::setPosition(float nx, float ny) { PPActor::setPosition(nx, ny); }
void GEnemy::moveBy(float dx, float dy) { setPosition(x + dx, y + dy); }
bool GEnemy::isLargeShadowType(int t) { return t == 12 || t == 13 || t == 14 || t == 15 || t >= 19; }
void GEnemy::launchArrow(GPlayer*) {}
void GEnemy::launchBomb(GPlayer*) {}
void GEnemy::launchHammers(GPlayer*) {}
void GEnemy::startOwnAction(int) {}
bool GEnemy::isHeldByAnyHero() const { return false; }
void GEnemy::knockOthersDown() {}
void GEnemy::stepEffect() {}

#include "GWeapon.h"

using namespace cocos2d;

GWeapon* GWeapon::create(PPAnimation* animation, int type, CCNode* parent)
{
    GWeapon* weapon = new GWeapon();
    if (!weapon->init(animation, type, parent)) {
        delete weapon;
        return nullptr;
    }
    weapon->autorelease();
    return weapon;
}

bool GWeapon::init(PPAnimation* animation, int type, CCNode* parent)
{
    initActor(animation, type, parent);
    setTicksPerFrame(5);
    return true;
}

bool GWeapon::advance() { return true; }
int32_t GWeapon::enemyProjectileDamage(int, int, int) { return 0; }
bool GWeapon::flightEnded() const { return false; }
void GWeapon::fly() {}
bool GWeapon::inLane(float) const { return false; }
bool GWeapon::overlaps(PPActor*) const { return false; }
bool GWeapon::hitPlayer() { return false; }
bool GWeapon::hitEnemiesAndBoxes() { return false; }

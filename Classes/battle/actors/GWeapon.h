#pragma once
#include <cstdint>
#include "PPActor.h"

class GPlayer;

// A projectile (arrow 22, bomb 23, hammer 24) flying along its animation: hits heroes, enemies or
// boxes through its frames' attack boxes and is spent at its first hit or at the end of its flight.
class GWeapon final : public PPActor {
public:
    enum Mode { kHitsEnemies = 1, kHitsPlayer = 2, kHitsAll = 3 };

    GWeapon() = default;
    // Autoreleased projectile bound to its animation; null on failure.
    static GWeapon* create(PPAnimation* animation, int type, cocos2d::CCNode* parent);
    virtual bool init(PPAnimation* animation, int type, cocos2d::CCNode* parent);

    // A projectile of the type leaving the shooter: its flight's action, at the shooter's feet, facing
    // its way, flying for enemies or heroes (mode), aimed at or shot by player, striking the enemies
    // of the list. The shooter's list holds its one reference until the battle takes it over; null
    // when it could not be made.
    static GWeapon* launch(const PPActor& shooter, int type, int flightAction, int mode, GPlayer* player,
                           cocos2d::CCArray* enemies, cocos2d::CCArray* shooterList);

    void hitEnemies() { mode = kHitsEnemies; }
    void hitPlayers() { mode = kHitsPlayer; }
    void hitAll() { mode = kHitsAll; }
    void setPlayer(GPlayer* p) { player = p; }
    void setEnemies(cocos2d::CCArray* list) { enemies = list; }

    // One tick of flight and hits; false once the projectile is spent.
    bool advance();

    int32_t mode = 0;
    cocos2d::CCArray* enemies = nullptr;
    // Mode 1: the hero that shot it; modes 2 and 3: the hero it is aimed at.
    GPlayer* player = nullptr;

private:
    bool flightEnded() const;
    void fly();
    bool inLane(float otherY) const;
    bool overlaps(PPActor* other) const;
    bool hitPlayer();
    bool hitEnemiesAndBoxes();
};

#pragma once

// Actor types 1..25: 1..5 the heroes, 6..21 enemies, 22..25 projectiles and the box.
typedef int ActorType;

enum : ActorType {
    kActorFirstHero = 1,
    kActorLastHero = 5,
    kActorFirstEnemy = 6,
    kActorLastEnemy = 21,
    kActorArrow = 22,
    kActorBomb = 23,
    kActorHammer = 24,
    kActorBox = 25,
    kActorTypeCount = 25,
};

// One row of the actor type table.
struct ActorTypeInfo final {
    // Base name of the animation's data files and atlas image.
    const char* name;
    // Enemies drawn with the large shadow.
    bool largeShadow;
};

// The row of a type, or null outside 1..25.
const ActorTypeInfo* actorTypeInfo(int type);
// Animation name of a type, or null outside 1..25.
const char* actorAnimationName(int type);
bool isHeroType(int type);
bool isEnemyType(int type);
bool hasLargeShadow(int type);

// The order in which start-up reads the 25 animation files.
extern const char* const kAnimationPreloadOrder[kActorTypeCount];

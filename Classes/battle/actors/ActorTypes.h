#pragma once
#include "ActorCatalog.h"

// Look-ups in the actor catalogue for the battle code.

// The row of a type, or null outside 1..25.
const ActorTypeInfo* actorTypeInfo(int type);
// Animation name of a type, or null outside 1..25.
const char* actorAnimationName(int type);
bool isHeroType(int type);
bool isEnemyType(int type);
bool hasLargeShadow(int type);
// The three women soldiers (16..18), who cry and fall with their own sounds.
bool isWomanType(int type);

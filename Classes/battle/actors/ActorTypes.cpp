/*
 * Maps a 1-based actor type to its catalogue row and answers per-type questions from that row or
 * from type ranges; a type outside the catalogue gives null or false.
 */
#include "ActorTypes.h"

const ActorTypeInfo* actorTypeInfo(int type)
{
    if (type < 1 || type > kActorTypeCount)
        return nullptr;
    // Types count from 1 and rows from 0.
    return &kActorTypes[type - 1];
}

const char* actorAnimationName(int type)
{
    const ActorTypeInfo* info = actorTypeInfo(type);
    return info ? info->name : nullptr;
}

bool isHeroType(int type) { return type >= kActorFirstHero && type <= kActorLastHero; }

bool isEnemyType(int type) { return type >= kActorFirstEnemy && type <= kActorLastEnemy; }

bool hasLargeShadow(int type)
{
    const ActorTypeInfo* info = actorTypeInfo(type);
    return info && info->largeShadow;
}

bool isWomanType(int type) { return type >= Actor::Meimei && type <= Actor::Meiling; }

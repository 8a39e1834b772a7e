/*
 * Holds the 25-row table of actor types with each type's animation name and shadow size, and
 * answers lookups by type number against it. Every lookup goes through actorTypeInfo, which checks
 * the range 1..25, so the name and shadow queries return null or false for any other number. The
 * hero and enemy tests compare ranges only and never read the table. The preload list is a
 * separate array of the same names.
 */
#include "ActorTypes.h"

namespace {

// Indexed by type - 1.
const ActorTypeInfo kActorTypes[kActorTypeCount] = {
    {"guanyu", false},        // 1  hero 1
    {"zhangfei", false},      // 2  hero 2
    {"zhaoyun", false},       // 3  hero 3
    {"huangzhong", false},    // 4  hero 4, shoots arrows
    {"weiyan", false},        // 5  hero 5
    {"shejianbin", false},    // 6  shoots arrows
    {"chachabin", false},     // 7
    {"changqiangbin", false}, // 8
    {"renzhebin", false},     // 9
    {"pangzibin", false},     // 10 hits raise a spark
    {"feifei", false},        // 11 throws bombs and hammers
    {"xiahoujie", true},      // 12
    {"lidian", true},         // 13
    {"xiahoudun", true},      // 14 throws bombs
    {"xuzhu", true},          // 15
    {"meimei", false},        // 16
    {"meiya", false},         // 17
    {"meiling", false},       // 18
    {"yanming", true},        // 19
    {"chunyuqiong", true},    // 20
    {"caoren", true},         // 21
    {"jian", false},          // 22 arrow
    {"zhadan", false},        // 23 bomb
    {"chuizi", false},        // 24 hammer
    {"mutong", false},        // 25 breakable box
};

} // namespace

// The same 25 names as the table, but not in type order: after feifei come lidian, xiahoudun,
// xuzhu, the three girls, caoren, chunyuqiong, xiahoujie and yanming.
const char* const kAnimationPreloadOrder[kActorTypeCount] = {
    "guanyu", "zhangfei", "zhaoyun", "huangzhong", "weiyan", "shejianbin", "chachabin",
    "changqiangbin", "renzhebin", "pangzibin", "feifei", "lidian", "xiahoudun", "xuzhu",
    "meimei", "meiya", "meiling", "caoren", "chunyuqiong", "xiahoujie", "yanming", "jian",
    "zhadan", "chuizi", "mutong",
};

const ActorTypeInfo* actorTypeInfo(int type)
{
    // Type 0, negatives and 26 upward give null; the table is zero-based, so type 1 reads row 0.
    if (type < 1 || type > kActorTypeCount)
        return nullptr;
    return &kActorTypes[type - 1];
}

const char* actorAnimationName(int type)
{
    const ActorTypeInfo* info = actorTypeInfo(type);
    // A type outside the table gives null rather than a name.
    return info ? info->name : nullptr;
}

// Types 22 to 25 (arrow, bomb, hammer, box) are neither hero nor enemy.
bool isHeroType(int type) { return type >= kActorFirstHero && type <= kActorLastHero; }

bool isEnemyType(int type) { return type >= kActorFirstEnemy && type <= kActorLastEnemy; }

bool hasLargeShadow(int type)
{
    const ActorTypeInfo* info = actorTypeInfo(type);
    // False for a type outside the table.
    return info && info->largeShadow;
}

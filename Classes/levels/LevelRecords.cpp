/*
 * Maps level and sub-level numbers, both counted from 1, onto the compiled-in level tables, and
 * answers null for any number outside the tables.
 */
#include "LevelRecords.h"
#include "LevelTables.h"

const LevelDef* LevelRecords::levelDef(int level)
{
    static const LevelDef* const levels[kLevelCount] = {
        &kLevel1Def, &kLevel2Def, &kLevel3Def, &kLevel4Def, &kLevel5Def, &kLevel6Def, &kLevel7Def,
    };
    if (level < 1 || level > kLevelCount) {
        return nullptr;
    }
    return levels[level - 1];
}

const SubLevelDef* LevelRecords::subLevelDef(int level, int subLevel)
{
    const LevelDef* def = levelDef(level);
    // Sub-level 0, or any sub-level past the table's size, gives null; level 3, sub-level 10 reads
    // index 9.
    if (def == nullptr || subLevel < 1 || static_cast<std::size_t>(subLevel) > def->subLevels.size()) {
        return nullptr;
    }
    return &def->subLevels[static_cast<std::size_t>(subLevel - 1)];
}

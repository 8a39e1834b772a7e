#pragma once
#include "LevelTypes.h"

// Looks up the content of a level or sub-level; answers null for numbers the game never asks for.
class LevelRecords final {
public:
    static constexpr int kLevelCount = 7;
    static constexpr int kSubLevelCount = 10;

    // Level 1..7, else null.
    static const LevelDef* levelDef(int level);
    // Sub-level 1..10 of level 1..7, else null.
    static const SubLevelDef* subLevelDef(int level, int subLevel);

    LevelRecords() = delete;
};

// Content of level 6: it is a one-screen arena 568 points wide.
// Positions are half-points of the 480 x 320 layout, y up from the bottom edge; walk areas
// are points of that layout, y measured down from the top edge.
#include "LevelTables.h"

namespace {

// clang-format off

// Scroll ranges (left, right): wave n of every sub-level opens range n.
constexpr WaveRange kRanges[] = {
    {0, 1136},  // wave 1
    {0, 1136},  // wave 2
    {0, 1136},  // wave 3
    {0, 1136},  // wave 4
};

// Walkable areas (x1, x2, y1, y2).
constexpr WalkArea kWalkAreas[] = {
    {0, 568, 210, 310},
};

// Boxes of every sub-level (dropItem, x, y).
constexpr BoxSpawn kLevelBoxes[] = {
    {2, 900, 230},
    {7, 700, 230},
};

// ------------------------------------------------------------------------------------------------
// Level 6, sub-level 1

// Level 6, sub-level 1, wave 1: 10 enemies, 2 bosses
constexpr EnemySpawn kSub1Wave1[] = {
    // type, x, y, boss level
    { 8,  700, 223, 0},
    { 8,  700, 138, 0},
    { 8,  700,  48, 0},
    {11,  800, 223, 2},  // boss
    {11,  800, 138, 0},
    {11,  800,  48, 0},
    { 9,  900, 223, 0},
    { 9,  900, 138, 0},
    { 9,  900,  48, 0},
    {10, 1050, 130, 1},  // boss
};

// Level 6, sub-level 1, wave 2: 6 enemies
constexpr EnemySpawn kSub1Wave2[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    { 7, 1186, 138, 0},
    { 7,  -50, 138, 0},
    { 9, 1186,  48, 0},
    { 9,  -50,  48, 0},
};

// Level 6, sub-level 1, wave 3: 6 enemies
constexpr EnemySpawn kSub1Wave3[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    { 7, 1186, 138, 0},
    { 7,  -50, 138, 0},
    { 9, 1186,  48, 0},
    { 9,  -50,  48, 0},
};

// Level 6, sub-level 1, wave 4: 6 enemies
constexpr EnemySpawn kSub1Wave4[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    {11, 1186, 138, 0},
    {11,  -50, 138, 0},
    { 7, 1186,  48, 0},
    { 7,  -50,  48, 0},
};

constexpr WaveDef kSub1Waves[] = {
    {kSub1Wave1},
    {kSub1Wave2},
    {kSub1Wave3},
    {kSub1Wave4},
};

// ------------------------------------------------------------------------------------------------
// Level 6, sub-level 2

// Level 6, sub-level 2, wave 1: 10 enemies, 2 bosses
constexpr EnemySpawn kSub2Wave1[] = {
    // type, x, y, boss level
    {10,  700, 223, 1},  // boss
    { 8,  700, 138, 0},
    { 6,  700,  48, 0},
    {11,  800, 223, 0},
    {11,  800, 138, 0},
    {11,  800,  48, 0},
    { 9,  900, 223, 0},
    { 9,  900, 138, 0},
    { 9,  900,  48, 0},
    {10, 1050, 130, 1},  // boss
};

// Level 6, sub-level 2, wave 2: 6 enemies
constexpr EnemySpawn kSub2Wave2[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    { 7, 1186, 138, 0},
    { 7,  -50, 138, 0},
    { 9, 1186,  48, 0},
    { 9,  -50,  48, 0},
};

// Level 6, sub-level 2, wave 3: 6 enemies
constexpr EnemySpawn kSub2Wave3[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    { 7, 1186, 138, 0},
    { 7,  -50, 138, 0},
    { 9, 1186,  48, 0},
    { 9,  -50,  48, 0},
};

// Level 6, sub-level 2, wave 4: 6 enemies
constexpr EnemySpawn kSub2Wave4[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    {11, 1186, 138, 0},
    {11,  -50, 138, 0},
    { 7, 1186,  48, 0},
    { 7,  -50,  48, 0},
};

constexpr WaveDef kSub2Waves[] = {
    {kSub2Wave1},
    {kSub2Wave2},
    {kSub2Wave3},
    {kSub2Wave4},
};

// ------------------------------------------------------------------------------------------------
// Level 6, sub-level 3

// Level 6, sub-level 3, wave 1: 10 enemies, 2 bosses
constexpr EnemySpawn kSub3Wave1[] = {
    // type, x, y, boss level
    {10,  700, 223, 0},
    { 8,  700, 138, 0},
    {10,  700,  48, 0},
    {11,  800, 223, 2},  // boss
    {11,  800, 138, 0},
    {11,  800,  48, 0},
    { 9,  900, 223, 0},
    { 9,  900, 138, 0},
    { 9,  900,  48, 0},
    {15, 1050, 130, 1},  // boss
};

// Level 6, sub-level 3, wave 2: 6 enemies
constexpr EnemySpawn kSub3Wave2[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    { 7, 1186, 138, 0},
    { 7,  -50, 138, 0},
    { 9, 1186,  48, 0},
    { 9,  -50,  48, 0},
};

// Level 6, sub-level 3, wave 3: 6 enemies
constexpr EnemySpawn kSub3Wave3[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    { 7, 1186, 138, 0},
    { 7,  -50, 138, 0},
    { 9, 1186,  48, 0},
    { 9,  -50,  48, 0},
};

// Level 6, sub-level 3, wave 4: 6 enemies
constexpr EnemySpawn kSub3Wave4[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    {11, 1186, 138, 0},
    {11,  -50, 138, 0},
    { 7, 1186,  48, 0},
    { 7,  -50,  48, 0},
};

constexpr WaveDef kSub3Waves[] = {
    {kSub3Wave1},
    {kSub3Wave2},
    {kSub3Wave3},
    {kSub3Wave4},
};

// ------------------------------------------------------------------------------------------------
// Level 6, sub-level 4

// Level 6, sub-level 4, wave 1: 10 enemies, 3 bosses
constexpr EnemySpawn kSub4Wave1[] = {
    // type, x, y, boss level
    { 8,  700, 223, 0},
    { 8,  700, 138, 0},
    { 8,  700,  48, 0},
    {11,  800, 223, 0},
    {11,  800, 138, 0},
    {11,  800,  48, 0},
    { 9,  900, 223, 2},  // boss
    { 9,  900, 138, 2},  // boss
    { 9,  900,  48, 0},
    {16, 1050, 130, 1},  // boss
};

// Level 6, sub-level 4, wave 2: 6 enemies
constexpr EnemySpawn kSub4Wave2[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    { 7, 1186, 138, 0},
    { 7,  -50, 138, 0},
    { 9, 1186,  48, 0},
    { 9,  -50,  48, 0},
};

// Level 6, sub-level 4, wave 3: 6 enemies
constexpr EnemySpawn kSub4Wave3[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    { 7, 1186, 138, 0},
    { 7,  -50, 138, 0},
    { 9, 1186,  48, 0},
    { 9,  -50,  48, 0},
};

// Level 6, sub-level 4, wave 4: 6 enemies
constexpr EnemySpawn kSub4Wave4[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    {11, 1186, 138, 0},
    {11,  -50, 138, 0},
    { 7, 1186,  48, 0},
    { 7,  -50,  48, 0},
};

constexpr WaveDef kSub4Waves[] = {
    {kSub4Wave1},
    {kSub4Wave2},
    {kSub4Wave3},
    {kSub4Wave4},
};

// ------------------------------------------------------------------------------------------------
// Level 6, sub-level 5

// Level 6, sub-level 5, wave 1: 10 enemies, 3 bosses
constexpr EnemySpawn kSub5Wave1[] = {
    // type, x, y, boss level
    {10,  700, 223, 1},  // boss
    { 8,  700, 138, 0},
    { 8,  700,  48, 0},
    {11,  800, 223, 2},  // boss
    {11,  800, 138, 0},
    {11,  800,  48, 0},
    { 9,  900, 223, 0},
    { 9,  900, 138, 0},
    { 9,  900,  48, 0},
    {18, 1050, 130, 1},  // boss
};

// Level 6, sub-level 5, wave 2: 6 enemies
constexpr EnemySpawn kSub5Wave2[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    { 7, 1186, 138, 0},
    { 7,  -50, 138, 0},
    { 9, 1186,  48, 0},
    { 9,  -50,  48, 0},
};

// Level 6, sub-level 5, wave 3: 6 enemies
constexpr EnemySpawn kSub5Wave3[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    { 7, 1186, 138, 0},
    { 7,  -50, 138, 0},
    { 9, 1186,  48, 0},
    { 9,  -50,  48, 0},
};

// Level 6, sub-level 5, wave 4: 6 enemies
constexpr EnemySpawn kSub5Wave4[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    {11, 1186, 138, 0},
    {11,  -50, 138, 0},
    { 7, 1186,  48, 0},
    { 7,  -50,  48, 0},
};

constexpr WaveDef kSub5Waves[] = {
    {kSub5Wave1},
    {kSub5Wave2},
    {kSub5Wave3},
    {kSub5Wave4},
};

// ------------------------------------------------------------------------------------------------
// Level 6, sub-level 6

// Level 6, sub-level 6, wave 1: 10 enemies, 2 bosses
constexpr EnemySpawn kSub6Wave1[] = {
    // type, x, y, boss level
    {17,  700, 223, 1},  // boss
    { 8,  700, 138, 0},
    {10,  700,  48, 0},
    {11,  800, 223, 0},
    {11,  800, 138, 0},
    {11,  800,  48, 0},
    { 9,  900, 223, 0},
    { 9,  900, 138, 0},
    { 9,  900,  48, 0},
    {21, 1050, 130, 1},  // boss
};

// Level 6, sub-level 6, wave 2: 6 enemies
constexpr EnemySpawn kSub6Wave2[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    { 7, 1186, 138, 0},
    { 7,  -50, 138, 0},
    { 9, 1186,  48, 0},
    { 9,  -50,  48, 0},
};

// Level 6, sub-level 6, wave 3: 6 enemies
constexpr EnemySpawn kSub6Wave3[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    { 7, 1186, 138, 0},
    { 7,  -50, 138, 0},
    { 9, 1186,  48, 0},
    { 9,  -50,  48, 0},
};

// Level 6, sub-level 6, wave 4: 6 enemies
constexpr EnemySpawn kSub6Wave4[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    {11, 1186, 138, 0},
    {11,  -50, 138, 0},
    { 7, 1186,  48, 0},
    { 7,  -50,  48, 0},
};

constexpr WaveDef kSub6Waves[] = {
    {kSub6Wave1},
    {kSub6Wave2},
    {kSub6Wave3},
    {kSub6Wave4},
};

// ------------------------------------------------------------------------------------------------
// Level 6, sub-level 7

// Level 6, sub-level 7, wave 1: 10 enemies, 2 bosses
constexpr EnemySpawn kSub7Wave1[] = {
    // type, x, y, boss level
    {10,  700, 223, 0},
    { 8,  700, 138, 0},
    { 8,  700,  48, 0},
    {11,  800, 223, 2},  // boss
    {11,  800, 138, 0},
    {11,  800,  48, 0},
    { 9,  900, 223, 0},
    { 9,  900, 138, 0},
    { 9,  900,  48, 0},
    {16, 1050, 130, 1},  // boss
};

// Level 6, sub-level 7, wave 2: 6 enemies
constexpr EnemySpawn kSub7Wave2[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    { 7, 1186, 138, 0},
    { 7,  -50, 138, 0},
    { 9, 1186,  48, 0},
    { 9,  -50,  48, 0},
};

// Level 6, sub-level 7, wave 3: 6 enemies
constexpr EnemySpawn kSub7Wave3[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    { 7, 1186, 138, 0},
    { 7,  -50, 138, 0},
    { 9, 1186,  48, 0},
    { 9,  -50,  48, 0},
};

// Level 6, sub-level 7, wave 4: 6 enemies
constexpr EnemySpawn kSub7Wave4[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    {11, 1186, 138, 0},
    {11,  -50, 138, 0},
    { 7, 1186,  48, 0},
    { 7,  -50,  48, 0},
};

constexpr WaveDef kSub7Waves[] = {
    {kSub7Wave1},
    {kSub7Wave2},
    {kSub7Wave3},
    {kSub7Wave4},
};

// ------------------------------------------------------------------------------------------------
// Level 6, sub-level 8

// Level 6, sub-level 8, wave 1: 10 enemies, 2 bosses
constexpr EnemySpawn kSub8Wave1[] = {
    // type, x, y, boss level
    {17,  700, 223, 1},  // boss
    { 8,  700, 138, 0},
    { 8,  700,  48, 0},
    {11,  800, 223, 0},
    {11,  800, 138, 0},
    {11,  800,  48, 0},
    { 9,  900, 223, 0},
    { 9,  900, 138, 0},
    { 9,  900,  48, 0},
    {18, 1050, 130, 1},  // boss
};

// Level 6, sub-level 8, wave 2: 6 enemies
constexpr EnemySpawn kSub8Wave2[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    { 7, 1186, 138, 0},
    { 7,  -50, 138, 0},
    { 9, 1186,  48, 0},
    { 9,  -50,  48, 0},
};

// Level 6, sub-level 8, wave 3: 6 enemies
constexpr EnemySpawn kSub8Wave3[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    { 7, 1186, 138, 0},
    { 7,  -50, 138, 0},
    { 9, 1186,  48, 0},
    { 9,  -50,  48, 0},
};

// Level 6, sub-level 8, wave 4: 6 enemies
constexpr EnemySpawn kSub8Wave4[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    {11, 1186, 138, 0},
    {11,  -50, 138, 0},
    { 7, 1186,  48, 0},
    { 7,  -50,  48, 0},
};

constexpr WaveDef kSub8Waves[] = {
    {kSub8Wave1},
    {kSub8Wave2},
    {kSub8Wave3},
    {kSub8Wave4},
};

// ------------------------------------------------------------------------------------------------
// Level 6, sub-level 9

// Level 6, sub-level 9, wave 1: 10 enemies, 2 bosses
constexpr EnemySpawn kSub9Wave1[] = {
    // type, x, y, boss level
    { 8,  700, 223, 0},
    { 8,  700, 138, 0},
    { 8,  700,  48, 0},
    {11,  800, 223, 2},  // boss
    {11,  800, 138, 0},
    {11,  800,  48, 0},
    { 9,  900, 223, 0},
    { 9,  900, 138, 0},
    { 9,  900,  48, 0},
    {20, 1050, 130, 1},  // boss
};

// Level 6, sub-level 9, wave 2: 6 enemies
constexpr EnemySpawn kSub9Wave2[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    { 7, 1186, 138, 0},
    { 7,  -50, 138, 0},
    { 9, 1186,  48, 0},
    { 9,  -50,  48, 0},
};

// Level 6, sub-level 9, wave 3: 6 enemies
constexpr EnemySpawn kSub9Wave3[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    { 7, 1186, 138, 0},
    { 7,  -50, 138, 0},
    { 9, 1186,  48, 0},
    { 9,  -50,  48, 0},
};

// Level 6, sub-level 9, wave 4: 6 enemies
constexpr EnemySpawn kSub9Wave4[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    {11, 1186, 138, 0},
    {11,  -50, 138, 0},
    { 7, 1186,  48, 0},
    { 7,  -50,  48, 0},
};

constexpr WaveDef kSub9Waves[] = {
    {kSub9Wave1},
    {kSub9Wave2},
    {kSub9Wave3},
    {kSub9Wave4},
};

// ------------------------------------------------------------------------------------------------
// Level 6, sub-level 10

// Level 6, sub-level 10, wave 1: 10 enemies, 2 bosses
constexpr EnemySpawn kSub10Wave1[] = {
    // type, x, y, boss level
    {10,  700, 223, 1},  // boss
    {10,  700, 138, 0},
    { 8,  700,  48, 0},
    {11,  800, 223, 0},
    {11,  800, 138, 0},
    {11,  800,  48, 0},
    { 9,  900, 223, 0},
    { 9,  900, 138, 0},
    { 9,  900,  48, 0},
    {20, 1050, 130, 1},  // boss
};

// Level 6, sub-level 10, wave 2: 6 enemies
constexpr EnemySpawn kSub10Wave2[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    { 7, 1186, 138, 0},
    { 7,  -50, 138, 0},
    { 9, 1186,  48, 0},
    { 9,  -50,  48, 0},
};

// Level 6, sub-level 10, wave 3: 6 enemies
constexpr EnemySpawn kSub10Wave3[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    { 7, 1186, 138, 0},
    { 7,  -50, 138, 0},
    { 9, 1186,  48, 0},
    { 9,  -50,  48, 0},
};

// Level 6, sub-level 10, wave 4: 6 enemies
constexpr EnemySpawn kSub10Wave4[] = {
    // type, x, y, boss level
    { 6, 1186, 223, 0},
    { 6,  -50, 223, 0},
    {11, 1186, 138, 0},
    {11,  -50, 138, 0},
    { 7, 1186,  48, 0},
    { 7,  -50,  48, 0},
};

constexpr WaveDef kSub10Waves[] = {
    {kSub10Wave1},
    {kSub10Wave2},
    {kSub10Wave3},
    {kSub10Wave4},
};

// ------------------------------------------------------------------------------------------------

constexpr SubLevelDef kSubLevels[] = {
    {{}, kSub1Waves},  // sub-level 1
    {{}, kSub2Waves},  // sub-level 2
    {{}, kSub3Waves},  // sub-level 3
    {{}, kSub4Waves},  // sub-level 4
    {{}, kSub5Waves},  // sub-level 5
    {{}, kSub6Waves},  // sub-level 6
    {{}, kSub7Waves},  // sub-level 7
    {{}, kSub8Waves},  // sub-level 8
    {{}, kSub9Waves},  // sub-level 9
    {{}, kSub10Waves},  // sub-level 10
};

// clang-format on

} // namespace

constexpr LevelDef kLevel6Def{kRanges, kWalkAreas, kLevelBoxes, kSubLevels};

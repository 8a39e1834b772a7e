// Content of level 2: it runs left to right over 4050 points.
// Positions are half-points of the 480 x 320 layout, y up from the bottom edge; walk areas
// are points of that layout, y measured down from the top edge.
#include "LevelTables.h"

namespace {

// clang-format off

// Scroll ranges (left, right): wave n of every sub-level opens range n.
constexpr WaveRange kRanges[] = {
    {  10, 1340},  // wave 1
    {1280, 3110},  // wave 2
    {3100, 5020},  // wave 3
    {5000, 6600},  // wave 4
    {6200, 8100},  // wave 5
    {6200, 8100},  // wave 6
    {6200, 8100},  // wave 7
    {6200, 8100},  // wave 8
};

// Walkable areas (x1, x2, y1, y2).
constexpr WalkArea kWalkAreas[] = {
    {     0,    405, 200, 267.5},
    { 402.5,    738, 200,   310},
    { 737.5,   1495, 160,   310},
    {1494.5, 3481.5, 200,   310},
    {  3481,   4050, 160,   310},
};

// Boxes of every sub-level (dropItem, x, y).
constexpr BoxSpawn kLevelBoxes[] = {
    {3, 1540, 325},
    {8, 1200, 210},
    {5, 1200, 100},
    {4, 7070, 325},
};

// ------------------------------------------------------------------------------------------------
// Level 2, sub-level 1

// Level 2, sub-level 1, wave 1: 3 enemies
constexpr EnemySpawn kSub1Wave1[] = {
    // type, x, y, boss level
    { 6,  643, 280, 0},
    { 7,  786, 220, 0},
    { 8,  994, 130, 0},
};

// Level 2, sub-level 1, wave 2: 8 enemies
constexpr EnemySpawn kSub1Wave2[] = {
    // type, x, y, boss level
    {10, 1844, 163, 0},
    { 8, 1976, 271, 0},
    { 8, 2106, 108, 0},
    { 8, 2354, 210, 0},
    { 8, 2354, 210, 0},
    {11, 2646, 292, 0},
    {11, 2797,  93, 0},
    {10, 2959, 272, 0},
};

// Level 2, sub-level 1, wave 3: 10 enemies, 1 boss
constexpr EnemySpawn kSub1Wave3[] = {
    // type, x, y, boss level
    { 8, 3380, 162, 0},
    { 7, 3564,  87, 0},
    { 8, 3672, 210, 0},
    { 7, 3996, 200, 0},
    { 8, 3942,  55, 0},
    { 6, 4233, 144, 0},
    { 8, 4396, 220, 0},
    { 8, 4536,  60, 0},
    { 7, 4730, 178, 0},
    { 7, 4827,  62, 2},  // boss
};

constexpr WaveDef kSub1Waves[] = {
    {kSub1Wave1},
    {kSub1Wave2},
    {kSub1Wave3},
};

// ------------------------------------------------------------------------------------------------
// Level 2, sub-level 2

// Level 2, sub-level 2, wave 1: 3 enemies
constexpr EnemySpawn kSub2Wave1[] = {
    // type, x, y, boss level
    { 6,  643, 280, 0},
    { 7,  786, 220, 0},
    { 8,  994, 130, 0},
};

// Level 2, sub-level 2, wave 2: 8 enemies
constexpr EnemySpawn kSub2Wave2[] = {
    // type, x, y, boss level
    {10, 1844, 163, 0},
    { 8, 1976, 271, 0},
    { 8, 2106, 108, 0},
    { 8, 2354, 210, 0},
    { 8, 2354, 210, 0},
    {11, 2646, 292, 0},
    {11, 2797,  93, 0},
    {10, 2959, 272, 0},
};

// Level 2, sub-level 2, wave 3: 10 enemies, 2 bosses
constexpr EnemySpawn kSub2Wave3[] = {
    // type, x, y, boss level
    {11, 3380, 162, 2},  // boss
    { 7, 3564,  87, 0},
    { 8, 3672, 210, 0},
    { 7, 3996, 200, 0},
    { 8, 3942,  55, 0},
    { 6, 4233, 144, 0},
    { 8, 4396, 220, 0},
    { 8, 4536,  60, 0},
    { 7, 4730, 178, 0},
    { 7, 4827,  62, 2},  // boss
};

constexpr WaveDef kSub2Waves[] = {
    {kSub2Wave1},
    {kSub2Wave2},
    {kSub2Wave3},
};

// ------------------------------------------------------------------------------------------------
// Level 2, sub-level 3

// Level 2, sub-level 3, wave 1: 3 enemies
constexpr EnemySpawn kSub3Wave1[] = {
    // type, x, y, boss level
    { 6,  643, 280, 0},
    { 7,  786, 220, 0},
    { 8,  994, 130, 0},
};

// Level 2, sub-level 3, wave 2: 8 enemies
constexpr EnemySpawn kSub3Wave2[] = {
    // type, x, y, boss level
    {10, 1844, 163, 0},
    { 8, 1976, 271, 0},
    { 8, 2106, 108, 0},
    { 8, 2354, 210, 0},
    { 8, 2354, 210, 0},
    {11, 2646, 292, 0},
    {11, 2797,  93, 0},
    {10, 2959, 272, 0},
};

// Level 2, sub-level 3, wave 3: 10 enemies
constexpr EnemySpawn kSub3Wave3[] = {
    // type, x, y, boss level
    { 8, 3380, 162, 0},
    { 7, 3564,  87, 0},
    { 8, 3672, 210, 0},
    { 7, 3996, 200, 0},
    { 8, 3942,  55, 0},
    { 6, 4233, 144, 0},
    { 8, 4396, 220, 0},
    { 8, 4536,  60, 0},
    { 7, 4730, 178, 0},
    { 7, 4827,  62, 0},
};

// Level 2, sub-level 3, wave 4: 5 enemies, 2 bosses
constexpr EnemySpawn kSub3Wave4[] = {
    // type, x, y, boss level
    {11, 5508,  88, 2},  // boss
    { 7, 5778, 200, 0},
    { 6, 6026,  72, 0},
    { 6, 6210, 218, 0},
    {10, 6394,  64, 1},  // boss
};

constexpr WaveDef kSub3Waves[] = {
    {kSub3Wave1},
    {kSub3Wave2},
    {kSub3Wave3},
    {kSub3Wave4},
};

// ------------------------------------------------------------------------------------------------
// Level 2, sub-level 4

// Level 2, sub-level 4, wave 1: 3 enemies
constexpr EnemySpawn kSub4Wave1[] = {
    // type, x, y, boss level
    { 6,  643, 280, 0},
    { 7,  786, 220, 0},
    { 8,  994, 130, 0},
};

// Level 2, sub-level 4, wave 2: 8 enemies
constexpr EnemySpawn kSub4Wave2[] = {
    // type, x, y, boss level
    {10, 1844, 163, 0},
    { 8, 1976, 271, 0},
    { 8, 2106, 108, 0},
    { 8, 2354, 210, 0},
    { 8, 2354, 210, 0},
    {11, 2646, 292, 0},
    {11, 2797,  93, 0},
    {10, 2959, 272, 0},
};

// Level 2, sub-level 4, wave 3: 10 enemies
constexpr EnemySpawn kSub4Wave3[] = {
    // type, x, y, boss level
    { 8, 3380, 162, 0},
    { 7, 3564,  87, 0},
    { 8, 3672, 210, 0},
    { 7, 3996, 200, 0},
    { 8, 3942,  55, 0},
    { 6, 4233, 144, 0},
    { 8, 4396, 220, 0},
    { 8, 4536,  60, 0},
    { 7, 4730, 178, 0},
    { 7, 4827,  62, 0},
};

// Level 2, sub-level 4, wave 4: 5 enemies, 2 bosses
constexpr EnemySpawn kSub4Wave4[] = {
    // type, x, y, boss level
    { 7, 5508,  88, 0},
    { 7, 5778, 200, 0},
    { 6, 6026,  72, 2},  // boss
    { 6, 6210, 218, 0},
    {10, 6394,  64, 1},  // boss
};

constexpr WaveDef kSub4Waves[] = {
    {kSub4Wave1},
    {kSub4Wave2},
    {kSub4Wave3},
    {kSub4Wave4},
};

// ------------------------------------------------------------------------------------------------
// Level 2, sub-level 5

// Level 2, sub-level 5, wave 1: 3 enemies
constexpr EnemySpawn kSub5Wave1[] = {
    // type, x, y, boss level
    { 6,  643, 280, 0},
    { 7,  786, 220, 0},
    { 8,  994, 130, 0},
};

// Level 2, sub-level 5, wave 2: 8 enemies
constexpr EnemySpawn kSub5Wave2[] = {
    // type, x, y, boss level
    {10, 1844, 163, 0},
    { 8, 1976, 271, 0},
    { 8, 2106, 108, 0},
    { 8, 2354, 210, 0},
    { 8, 2354, 210, 0},
    {11, 2646, 292, 0},
    {11, 2797,  93, 0},
    {10, 2959, 272, 0},
};

// Level 2, sub-level 5, wave 3: 10 enemies
constexpr EnemySpawn kSub5Wave3[] = {
    // type, x, y, boss level
    { 8, 3380, 162, 0},
    { 7, 3564,  87, 0},
    { 8, 3672, 210, 0},
    { 7, 3996, 200, 0},
    { 8, 3942,  55, 0},
    { 6, 4233, 144, 0},
    { 8, 4396, 220, 0},
    { 8, 4536,  60, 0},
    { 7, 4730, 178, 0},
    { 7, 4827,  62, 0},
};

// Level 2, sub-level 5, wave 4: 5 enemies
constexpr EnemySpawn kSub5Wave4[] = {
    // type, x, y, boss level
    { 7, 5508,  88, 0},
    { 7, 5778, 200, 0},
    { 6, 6026,  72, 0},
    { 6, 6210, 218, 0},
    { 6, 6394,  64, 0},
};

// Level 2, sub-level 5, wave 5: 8 enemies, 2 bosses
constexpr EnemySpawn kSub5Wave5[] = {
    // type, x, y, boss level
    {11, 7074,  76, 2},  // boss
    {11, 7430, 239, 2},  // boss
    { 8, 7740, 322, 0},
    { 8, 7740, 195, 0},
    { 8, 7740,  76, 0},
    { 6, 7970,  64, 0},
    {10, 8000,  64, 0},
    { 6, 7970,  64, 0},
};

constexpr WaveDef kSub5Waves[] = {
    {kSub5Wave1},
    {kSub5Wave2},
    {kSub5Wave3},
    {kSub5Wave4},
    {kSub5Wave5},
};

// ------------------------------------------------------------------------------------------------
// Level 2, sub-level 6

// Level 2, sub-level 6, wave 1: 3 enemies
constexpr EnemySpawn kSub6Wave1[] = {
    // type, x, y, boss level
    { 6,  643, 280, 0},
    { 7,  786, 220, 0},
    { 8,  994, 130, 0},
};

// Level 2, sub-level 6, wave 2: 8 enemies
constexpr EnemySpawn kSub6Wave2[] = {
    // type, x, y, boss level
    {10, 1844, 163, 0},
    { 8, 1976, 271, 0},
    { 8, 2106, 108, 0},
    { 8, 2354, 210, 0},
    { 8, 2354, 210, 0},
    {11, 2646, 292, 0},
    {11, 2797,  93, 0},
    {10, 2959, 272, 0},
};

// Level 2, sub-level 6, wave 3: 10 enemies
constexpr EnemySpawn kSub6Wave3[] = {
    // type, x, y, boss level
    { 8, 3380, 162, 0},
    { 7, 3564,  87, 0},
    { 8, 3672, 210, 0},
    { 7, 3996, 200, 0},
    { 8, 3942,  55, 0},
    { 6, 4233, 144, 0},
    { 8, 4396, 220, 0},
    { 8, 4536,  60, 0},
    { 7, 4730, 178, 0},
    { 7, 4827,  62, 0},
};

// Level 2, sub-level 6, wave 4: 5 enemies
constexpr EnemySpawn kSub6Wave4[] = {
    // type, x, y, boss level
    { 7, 5508,  88, 0},
    { 7, 5778, 200, 0},
    { 6, 6026,  72, 0},
    { 6, 6210, 218, 0},
    { 6, 6394,  64, 0},
};

// Level 2, sub-level 6, wave 5: 8 enemies, 2 bosses
constexpr EnemySpawn kSub6Wave5[] = {
    // type, x, y, boss level
    {11, 7074,  76, 2},  // boss
    {11, 7430, 239, 0},
    { 8, 7740, 322, 0},
    {10, 7740, 195, 0},
    { 8, 7740,  76, 0},
    { 6, 7970,  64, 0},
    {13, 8000,  64, 1},  // boss
    { 6, 7970,  64, 0},
};

constexpr WaveDef kSub6Waves[] = {
    {kSub6Wave1},
    {kSub6Wave2},
    {kSub6Wave3},
    {kSub6Wave4},
    {kSub6Wave5},
};

// ------------------------------------------------------------------------------------------------
// Level 2, sub-level 7

// Level 2, sub-level 7, wave 1: 3 enemies
constexpr EnemySpawn kSub7Wave1[] = {
    // type, x, y, boss level
    { 6,  643, 280, 0},
    { 7,  786, 220, 0},
    { 8,  994, 130, 0},
};

// Level 2, sub-level 7, wave 2: 8 enemies
constexpr EnemySpawn kSub7Wave2[] = {
    // type, x, y, boss level
    {10, 1844, 163, 0},
    { 8, 1976, 271, 0},
    { 8, 2106, 108, 0},
    { 8, 2354, 210, 0},
    { 8, 2354, 210, 0},
    {11, 2646, 292, 0},
    {11, 2797,  93, 0},
    {10, 2959, 272, 0},
};

// Level 2, sub-level 7, wave 3: 10 enemies
constexpr EnemySpawn kSub7Wave3[] = {
    // type, x, y, boss level
    { 8, 3380, 162, 0},
    { 7, 3564,  87, 0},
    { 8, 3672, 210, 0},
    { 7, 3996, 200, 0},
    { 8, 3942,  55, 0},
    { 6, 4233, 144, 0},
    { 8, 4396, 220, 0},
    { 8, 4536,  60, 0},
    { 7, 4730, 178, 0},
    { 7, 4827,  62, 0},
};

// Level 2, sub-level 7, wave 4: 5 enemies
constexpr EnemySpawn kSub7Wave4[] = {
    // type, x, y, boss level
    { 7, 5508,  88, 0},
    { 7, 5778, 200, 0},
    { 6, 6026,  72, 0},
    { 6, 6210, 218, 0},
    { 6, 6394,  64, 0},
};

// Level 2, sub-level 7, wave 5: 8 enemies, 2 bosses
constexpr EnemySpawn kSub7Wave5[] = {
    // type, x, y, boss level
    {11, 7074,  76, 0},
    {11, 7430, 239, 2},  // boss
    { 7, 7740, 322, 0},
    {10, 7740, 195, 0},
    { 8, 7740,  76, 0},
    { 6, 7970,  64, 0},
    {10, 8000,  64, 1},  // boss
    { 6, 7970,  64, 0},
};

constexpr WaveDef kSub7Waves[] = {
    {kSub7Wave1},
    {kSub7Wave2},
    {kSub7Wave3},
    {kSub7Wave4},
    {kSub7Wave5},
};

// ------------------------------------------------------------------------------------------------
// Level 2, sub-level 8

// Level 2, sub-level 8, wave 1: 3 enemies
constexpr EnemySpawn kSub8Wave1[] = {
    // type, x, y, boss level
    { 6,  643, 280, 0},
    { 7,  786, 220, 0},
    { 8,  994, 130, 0},
};

// Level 2, sub-level 8, wave 2: 8 enemies
constexpr EnemySpawn kSub8Wave2[] = {
    // type, x, y, boss level
    {10, 1844, 163, 0},
    { 8, 1976, 271, 0},
    { 8, 2106, 108, 0},
    { 8, 2354, 210, 0},
    { 8, 2354, 210, 0},
    {11, 2646, 292, 0},
    {11, 2797,  93, 0},
    {10, 2959, 272, 0},
};

// Level 2, sub-level 8, wave 3: 10 enemies
constexpr EnemySpawn kSub8Wave3[] = {
    // type, x, y, boss level
    { 8, 3380, 162, 0},
    { 7, 3564,  87, 0},
    { 8, 3672, 210, 0},
    { 7, 3996, 200, 0},
    { 8, 3942,  55, 0},
    { 6, 4233, 144, 0},
    { 8, 4396, 220, 0},
    { 8, 4536,  60, 0},
    { 7, 4730, 178, 0},
    { 7, 4827,  62, 0},
};

// Level 2, sub-level 8, wave 4: 5 enemies
constexpr EnemySpawn kSub8Wave4[] = {
    // type, x, y, boss level
    { 7, 5508,  88, 0},
    { 7, 5778, 200, 0},
    { 6, 6026,  72, 0},
    { 6, 6210, 218, 0},
    { 6, 6394,  64, 0},
};

// Level 2, sub-level 8, wave 5: 8 enemies, 2 bosses
constexpr EnemySpawn kSub8Wave5[] = {
    // type, x, y, boss level
    {11, 7074,  76, 0},
    {11, 7430, 239, 0},
    {10, 7740, 322, 1},  // boss
    { 8, 7740, 195, 0},
    { 8, 7740,  76, 0},
    { 6, 7970,  64, 0},
    {10, 8000,  64, 1},  // boss
    { 6, 7970,  64, 0},
};

// Level 2, sub-level 8, wave 6: 4 enemies
constexpr EnemySpawn kSub8Wave6[] = {
    // type, x, y, boss level
    {11, 8150, 200, 0},
    {11, 8150,  70, 0},
    {11, 6150, 200, 0},
    {11, 6150,  70, 0},
};

constexpr WaveDef kSub8Waves[] = {
    {kSub8Wave1},
    {kSub8Wave2},
    {kSub8Wave3},
    {kSub8Wave4},
    {kSub8Wave5},
    {kSub8Wave6},
};

// ------------------------------------------------------------------------------------------------
// Level 2, sub-level 9

// Level 2, sub-level 9, wave 1: 3 enemies
constexpr EnemySpawn kSub9Wave1[] = {
    // type, x, y, boss level
    { 6,  643, 280, 0},
    { 7,  786, 220, 0},
    { 8,  994, 130, 0},
};

// Level 2, sub-level 9, wave 2: 8 enemies
constexpr EnemySpawn kSub9Wave2[] = {
    // type, x, y, boss level
    {10, 1844, 163, 0},
    { 8, 1976, 271, 0},
    { 8, 2106, 108, 0},
    { 8, 2354, 210, 0},
    { 8, 2354, 210, 0},
    {11, 2646, 292, 0},
    {11, 2797,  93, 0},
    {10, 2959, 272, 0},
};

// Level 2, sub-level 9, wave 3: 10 enemies
constexpr EnemySpawn kSub9Wave3[] = {
    // type, x, y, boss level
    { 8, 3380, 162, 0},
    { 7, 3564,  87, 0},
    { 8, 3672, 210, 0},
    { 7, 3996, 200, 0},
    { 8, 3942,  55, 0},
    { 6, 4233, 144, 0},
    { 8, 4396, 220, 0},
    { 8, 4536,  60, 0},
    { 7, 4730, 178, 0},
    { 7, 4827,  62, 0},
};

// Level 2, sub-level 9, wave 4: 5 enemies
constexpr EnemySpawn kSub9Wave4[] = {
    // type, x, y, boss level
    { 7, 5508,  88, 0},
    { 7, 5778, 200, 0},
    { 6, 6026,  72, 0},
    { 6, 6210, 218, 0},
    { 6, 6394,  64, 0},
};

// Level 2, sub-level 9, wave 5: 8 enemies, 2 bosses
constexpr EnemySpawn kSub9Wave5[] = {
    // type, x, y, boss level
    {11, 7074,  76, 0},
    {11, 7430, 239, 0},
    { 7, 7740, 322, 2},  // boss
    { 8, 7740, 195, 0},
    { 8, 7740,  76, 0},
    { 6, 7970,  64, 0},
    {14, 8000,  64, 1},  // boss
    { 6, 7970,  64, 0},
};

// Level 2, sub-level 9, wave 6: 4 enemies
constexpr EnemySpawn kSub9Wave6[] = {
    // type, x, y, boss level
    {11, 8150, 200, 0},
    {11, 8150,  70, 0},
    {11, 6150, 200, 0},
    {11, 6150,  70, 0},
};

// Level 2, sub-level 9, wave 7: 4 enemies
constexpr EnemySpawn kSub9Wave7[] = {
    // type, x, y, boss level
    { 7, 8150, 200, 0},
    { 7, 8150,  70, 0},
    { 7, 6150, 200, 0},
    { 7, 6150,  70, 0},
};

// Level 2, sub-level 9, wave 8: 4 enemies
constexpr EnemySpawn kSub9Wave8[] = {
    // type, x, y, boss level
    { 6, 8150, 200, 0},
    { 6, 8150,  70, 0},
    { 6, 6150, 200, 0},
    { 6, 6150,  70, 0},
};

constexpr WaveDef kSub9Waves[] = {
    {kSub9Wave1},
    {kSub9Wave2},
    {kSub9Wave3},
    {kSub9Wave4},
    {kSub9Wave5},
    {kSub9Wave6},
    {kSub9Wave7},
    {kSub9Wave8},
};

// ------------------------------------------------------------------------------------------------
// Level 2, sub-level 10

// Level 2, sub-level 10, wave 1: 3 enemies
constexpr EnemySpawn kSub10Wave1[] = {
    // type, x, y, boss level
    { 6,  643, 280, 0},
    { 7,  786, 220, 0},
    { 8,  994, 130, 0},
};

// Level 2, sub-level 10, wave 2: 8 enemies
constexpr EnemySpawn kSub10Wave2[] = {
    // type, x, y, boss level
    {10, 1844, 163, 0},
    { 8, 1976, 271, 0},
    { 8, 2106, 108, 0},
    { 8, 2354, 210, 0},
    { 8, 2354, 210, 0},
    {11, 2646, 292, 0},
    {11, 2797,  93, 0},
    {10, 2959, 272, 0},
};

// Level 2, sub-level 10, wave 3: 10 enemies
constexpr EnemySpawn kSub10Wave3[] = {
    // type, x, y, boss level
    { 8, 3380, 162, 0},
    { 7, 3564,  87, 0},
    { 8, 3672, 210, 0},
    { 7, 3996, 200, 0},
    { 8, 3942,  55, 0},
    { 6, 4233, 144, 0},
    { 8, 4396, 220, 0},
    { 8, 4536,  60, 0},
    { 7, 4730, 178, 0},
    { 7, 4827,  62, 0},
};

// Level 2, sub-level 10, wave 4: 5 enemies
constexpr EnemySpawn kSub10Wave4[] = {
    // type, x, y, boss level
    { 7, 5508,  88, 0},
    { 7, 5778, 200, 0},
    { 6, 6026,  72, 0},
    { 6, 6210, 218, 0},
    { 6, 6394,  64, 0},
};

// Level 2, sub-level 10, wave 5: 8 enemies, 2 bosses
constexpr EnemySpawn kSub10Wave5[] = {
    // type, x, y, boss level
    {11, 7074,  76, 2},  // boss
    {11, 7430, 239, 0},
    {10, 7740, 322, 0},
    { 8, 7740, 195, 0},
    {10, 7740,  76, 0},
    { 6, 7970,  64, 0},
    {14, 8000,  64, 1},  // boss
    { 6, 7970,  64, 0},
};

// Level 2, sub-level 10, wave 6: 4 enemies
constexpr EnemySpawn kSub10Wave6[] = {
    // type, x, y, boss level
    {11, 8150, 200, 0},
    {11, 8150,  70, 0},
    {11, 6150, 200, 0},
    {11, 6150,  70, 0},
};

// Level 2, sub-level 10, wave 7: 4 enemies
constexpr EnemySpawn kSub10Wave7[] = {
    // type, x, y, boss level
    { 7, 8150, 200, 0},
    { 7, 8150,  70, 0},
    { 7, 6150, 200, 0},
    { 7, 6150,  70, 0},
};

// Level 2, sub-level 10, wave 8: 4 enemies
constexpr EnemySpawn kSub10Wave8[] = {
    // type, x, y, boss level
    { 6, 8150, 200, 0},
    { 6, 8150,  70, 0},
    { 6, 6150, 200, 0},
    { 6, 6150,  70, 0},
};

constexpr WaveDef kSub10Waves[] = {
    {kSub10Wave1},
    {kSub10Wave2},
    {kSub10Wave3},
    {kSub10Wave4},
    {kSub10Wave5},
    {kSub10Wave6},
    {kSub10Wave7},
    {kSub10Wave8},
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

constexpr LevelDef kLevel2Def{kRanges, kWalkAreas, kLevelBoxes, kSubLevels};

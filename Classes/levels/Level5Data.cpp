// Content of level 5: it runs left to right over 6077 points.
// Positions are half-points of the 480 x 320 layout, y up from the bottom edge; walk areas
// are points of that layout, y measured down from the top edge.
#include "LevelTables.h"

namespace {

// clang-format off

// Scroll ranges (left, right): wave n of every sub-level opens range n.
constexpr WaveRange kRanges[] = {
    {    0,  1200},  // wave 1
    { 1100,  3000},  // wave 2
    { 2980,  5645},  // wave 3
    { 5600,  7912},  // wave 4
    { 7900, 10211},  // wave 5
    {10000, 12154},  // wave 6
    {10000, 12154},  // wave 7
    {10000, 12154},  // wave 8
    {10000, 12154},  // wave 9
};

// Walkable areas (x1, x2, y1, y2).
constexpr WalkArea kWalkAreas[] = {
    {     0,    495, 190, 300},
    { 494.5,   1375, 125, 305},
    {1374.5, 2985.5, 170, 260},
    {  2985,   6077, 190, 305},
};

// Boxes of every sub-level (dropItem, x, y).
constexpr BoxSpawn kLevelBoxes[] = {
    {7,  4296, 267},
    {0,  4296, 180},
    {4,  4296,  93},
    {8,  5060, 289},
    {2, 11139, 234},
};

// ------------------------------------------------------------------------------------------------
// Level 5, sub-level 1

// Level 5, sub-level 1, wave 1: 3 enemies
constexpr EnemySpawn kSub1Wave1[] = {
    // type, x, y, boss level
    { 9,   518, 126, 0},
    { 9,   755, 180, 0},
    { 9,   809,  71, 0},
};

// Level 5, sub-level 1, wave 2: 8 enemies
constexpr EnemySpawn kSub1Wave2[] = {
    // type, x, y, boss level
    { 7,  1382, 310, 0},
    { 8,  1727, 310, 0},
    { 7,  1975, 201, 0},
    { 9,  2267, 310, 0},
    { 9,  2212,  80, 0},
    { 9,  2407, 190, 0},
    { 8,  2655, 310, 0},
    { 7,  2709, 140, 0},
};

// Level 5, sub-level 1, wave 3: 8 enemies, 1 boss
constexpr EnemySpawn kSub1Wave3[] = {
    // type, x, y, boss level
    { 6,  3324, 234, 0},
    { 6,  3540, 125, 0},
    {11,  3778, 234, 0},
    { 9,  4026, 145, 0},
    { 9,  4598, 234, 0},
    { 9,  4760, 110, 0},
    {11,  5051, 100, 0},
    {10,  5375, 190, 1},  // boss
};

constexpr WaveDef kSub1Waves[] = {
    {kSub1Wave1},
    {kSub1Wave2},
    {kSub1Wave3},
};

// ------------------------------------------------------------------------------------------------
// Level 5, sub-level 2

// Level 5, sub-level 2, wave 1: 3 enemies
constexpr EnemySpawn kSub2Wave1[] = {
    // type, x, y, boss level
    { 9,   518, 126, 0},
    { 9,   755, 180, 0},
    { 9,   809,  71, 0},
};

// Level 5, sub-level 2, wave 2: 8 enemies
constexpr EnemySpawn kSub2Wave2[] = {
    // type, x, y, boss level
    { 7,  1382, 310, 0},
    { 8,  1727, 310, 0},
    { 7,  1975, 201, 0},
    { 9,  2267, 310, 0},
    { 9,  2212,  80, 0},
    { 9,  2407, 190, 0},
    { 8,  2655, 310, 0},
    { 7,  2709, 140, 0},
};

// Level 5, sub-level 2, wave 3: 8 enemies, 2 bosses
constexpr EnemySpawn kSub2Wave3[] = {
    // type, x, y, boss level
    { 6,  3324, 234, 0},
    { 6,  3540, 125, 0},
    {11,  3778, 234, 2},  // boss
    { 9,  4026, 145, 0},
    { 9,  4598, 234, 0},
    { 9,  4760, 110, 0},
    {11,  5051, 100, 2},  // boss
    {10,  5375, 190, 0},
};

constexpr WaveDef kSub2Waves[] = {
    {kSub2Wave1},
    {kSub2Wave2},
    {kSub2Wave3},
};

// ------------------------------------------------------------------------------------------------
// Level 5, sub-level 3

// Level 5, sub-level 3, wave 1: 3 enemies
constexpr EnemySpawn kSub3Wave1[] = {
    // type, x, y, boss level
    { 9,   518, 126, 0},
    { 9,   755, 180, 0},
    { 9,   809,  71, 0},
};

// Level 5, sub-level 3, wave 2: 8 enemies
constexpr EnemySpawn kSub3Wave2[] = {
    // type, x, y, boss level
    { 7,  1382, 310, 0},
    { 8,  1727, 310, 0},
    { 7,  1975, 201, 0},
    { 9,  2267, 310, 0},
    { 9,  2212,  80, 0},
    { 9,  2407, 190, 0},
    { 8,  2655, 310, 0},
    { 7,  2709, 140, 0},
};

// Level 5, sub-level 3, wave 3: 8 enemies, 2 bosses
constexpr EnemySpawn kSub3Wave3[] = {
    // type, x, y, boss level
    {14,  3324, 234, 1},  // boss
    { 6,  3540, 125, 0},
    {11,  3778, 234, 0},
    { 9,  4026, 145, 0},
    { 9,  4598, 234, 0},
    { 9,  4760, 110, 0},
    {11,  5051, 100, 0},
    {10,  5375, 190, 1},  // boss
};

constexpr WaveDef kSub3Waves[] = {
    {kSub3Wave1},
    {kSub3Wave2},
    {kSub3Wave3},
};

// ------------------------------------------------------------------------------------------------
// Level 5, sub-level 4

// Level 5, sub-level 4, wave 1: 3 enemies
constexpr EnemySpawn kSub4Wave1[] = {
    // type, x, y, boss level
    { 9,   518, 126, 0},
    { 9,   755, 180, 0},
    { 9,   809,  71, 0},
};

// Level 5, sub-level 4, wave 2: 8 enemies
constexpr EnemySpawn kSub4Wave2[] = {
    // type, x, y, boss level
    { 7,  1382, 310, 0},
    { 8,  1727, 310, 0},
    { 7,  1975, 201, 0},
    { 9,  2267, 310, 0},
    { 9,  2212,  80, 0},
    { 9,  2407, 190, 0},
    { 8,  2655, 310, 0},
    { 7,  2709, 140, 0},
};

// Level 5, sub-level 4, wave 3: 8 enemies
constexpr EnemySpawn kSub4Wave3[] = {
    // type, x, y, boss level
    { 6,  3324, 234, 0},
    { 6,  3540, 125, 0},
    {11,  3778, 234, 0},
    { 9,  4026, 145, 0},
    { 9,  4598, 234, 0},
    { 9,  4760, 110, 0},
    {11,  5051, 100, 0},
    {10,  5375, 190, 0},
};

// Level 5, sub-level 4, wave 4: 5 enemies, 2 bosses
constexpr EnemySpawn kSub4Wave4[] = {
    // type, x, y, boss level
    { 9,  6131, 375, 2},  // boss
    { 9,  6400, 201, 0},
    {10,  6886, 126, 0},
    { 6,  7394, 200, 0},
    {10,  7664,  98, 1},  // boss
};

constexpr WaveDef kSub4Waves[] = {
    {kSub4Wave1},
    {kSub4Wave2},
    {kSub4Wave3},
    {kSub4Wave4},
};

// ------------------------------------------------------------------------------------------------
// Level 5, sub-level 5

// Level 5, sub-level 5, wave 1: 3 enemies
constexpr EnemySpawn kSub5Wave1[] = {
    // type, x, y, boss level
    { 9,   518, 126, 0},
    { 9,   755, 180, 0},
    { 9,   809,  71, 0},
};

// Level 5, sub-level 5, wave 2: 8 enemies
constexpr EnemySpawn kSub5Wave2[] = {
    // type, x, y, boss level
    { 7,  1382, 310, 0},
    { 8,  1727, 310, 0},
    { 7,  1975, 201, 0},
    { 9,  2267, 310, 0},
    { 9,  2212,  80, 0},
    { 9,  2407, 190, 0},
    { 8,  2655, 310, 0},
    { 7,  2709, 140, 0},
};

// Level 5, sub-level 5, wave 3: 8 enemies
constexpr EnemySpawn kSub5Wave3[] = {
    // type, x, y, boss level
    { 6,  3324, 234, 0},
    { 6,  3540, 125, 0},
    {11,  3778, 234, 0},
    { 9,  4026, 145, 0},
    { 9,  4598, 234, 0},
    { 9,  4760, 110, 0},
    {11,  5051, 100, 0},
    {10,  5375, 190, 0},
};

// Level 5, sub-level 5, wave 4: 5 enemies, 2 bosses
constexpr EnemySpawn kSub5Wave4[] = {
    // type, x, y, boss level
    { 9,  6131, 375, 0},
    { 9,  6400, 201, 0},
    {10,  6886, 126, 1},  // boss
    { 6,  7394, 200, 0},
    {16,  7664,  98, 1},  // boss
};

constexpr WaveDef kSub5Waves[] = {
    {kSub5Wave1},
    {kSub5Wave2},
    {kSub5Wave3},
    {kSub5Wave4},
};

// ------------------------------------------------------------------------------------------------
// Level 5, sub-level 6

// Level 5, sub-level 6, wave 1: 3 enemies
constexpr EnemySpawn kSub6Wave1[] = {
    // type, x, y, boss level
    { 9,   518, 126, 0},
    { 9,   755, 180, 0},
    { 9,   809,  71, 0},
};

// Level 5, sub-level 6, wave 2: 8 enemies
constexpr EnemySpawn kSub6Wave2[] = {
    // type, x, y, boss level
    { 7,  1382, 310, 0},
    { 8,  1727, 310, 0},
    { 7,  1975, 201, 0},
    { 9,  2267, 310, 0},
    { 9,  2212,  80, 0},
    { 9,  2407, 190, 0},
    { 8,  2655, 310, 0},
    { 7,  2709, 140, 0},
};

// Level 5, sub-level 6, wave 3: 8 enemies
constexpr EnemySpawn kSub6Wave3[] = {
    // type, x, y, boss level
    { 6,  3324, 234, 0},
    { 6,  3540, 125, 0},
    {11,  3778, 234, 0},
    { 9,  4026, 145, 0},
    { 9,  4598, 234, 0},
    { 9,  4760, 110, 0},
    {11,  5051, 100, 0},
    {10,  5375, 190, 0},
};

// Level 5, sub-level 6, wave 4: 5 enemies
constexpr EnemySpawn kSub6Wave4[] = {
    // type, x, y, boss level
    { 9,  6131, 375, 0},
    { 9,  6400, 201, 0},
    {10,  6886, 126, 0},
    { 6,  7394, 200, 0},
    { 6,  7664,  98, 0},
};

// Level 5, sub-level 6, wave 5: 6 enemies, 2 bosses
constexpr EnemySpawn kSub6Wave5[] = {
    // type, x, y, boss level
    {11,  8290, 234, 2},  // boss
    { 9,  8473,  90, 0},
    {15,  8775, 148, 1},  // boss
    { 9,  9153, 148, 0},
    { 6,  9477,  78, 0},
    {10,  9887, 104, 0},
};

constexpr WaveDef kSub6Waves[] = {
    {kSub6Wave1},
    {kSub6Wave2},
    {kSub6Wave3},
    {kSub6Wave4},
    {kSub6Wave5},
};

// ------------------------------------------------------------------------------------------------
// Level 5, sub-level 7

// Level 5, sub-level 7, wave 1: 3 enemies
constexpr EnemySpawn kSub7Wave1[] = {
    // type, x, y, boss level
    { 9,   518, 126, 0},
    { 9,   755, 180, 0},
    { 9,   809,  71, 0},
};

// Level 5, sub-level 7, wave 2: 8 enemies
constexpr EnemySpawn kSub7Wave2[] = {
    // type, x, y, boss level
    { 7,  1382, 310, 0},
    { 8,  1727, 310, 0},
    { 7,  1975, 201, 0},
    { 9,  2267, 310, 0},
    { 9,  2212,  80, 0},
    { 9,  2407, 190, 0},
    { 8,  2655, 310, 0},
    { 7,  2709, 140, 0},
};

// Level 5, sub-level 7, wave 3: 8 enemies
constexpr EnemySpawn kSub7Wave3[] = {
    // type, x, y, boss level
    { 6,  3324, 234, 0},
    { 6,  3540, 125, 0},
    {11,  3778, 234, 0},
    { 9,  4026, 145, 0},
    { 9,  4598, 234, 0},
    { 9,  4760, 110, 0},
    {11,  5051, 100, 0},
    {10,  5375, 190, 0},
};

// Level 5, sub-level 7, wave 4: 5 enemies
constexpr EnemySpawn kSub7Wave4[] = {
    // type, x, y, boss level
    { 9,  6131, 375, 0},
    { 9,  6400, 201, 0},
    {10,  6886, 126, 0},
    { 6,  7394, 200, 0},
    { 6,  7664,  98, 0},
};

// Level 5, sub-level 7, wave 5: 6 enemies, 2 bosses
constexpr EnemySpawn kSub7Wave5[] = {
    // type, x, y, boss level
    {16,  8290, 234, 1},  // boss
    { 9,  8473,  90, 0},
    {18,  8775, 148, 1},  // boss
    { 9,  9153, 148, 0},
    { 6,  9477,  78, 0},
    {10,  9887, 104, 0},
};

constexpr WaveDef kSub7Waves[] = {
    {kSub7Wave1},
    {kSub7Wave2},
    {kSub7Wave3},
    {kSub7Wave4},
    {kSub7Wave5},
};

// ------------------------------------------------------------------------------------------------
// Level 5, sub-level 8

// Level 5, sub-level 8, wave 1: 3 enemies
constexpr EnemySpawn kSub8Wave1[] = {
    // type, x, y, boss level
    { 9,   518, 126, 0},
    { 9,   755, 180, 0},
    { 9,   809,  71, 0},
};

// Level 5, sub-level 8, wave 2: 8 enemies
constexpr EnemySpawn kSub8Wave2[] = {
    // type, x, y, boss level
    { 7,  1382, 310, 0},
    { 8,  1727, 310, 0},
    { 7,  1975, 201, 0},
    { 9,  2267, 310, 0},
    { 9,  2212,  80, 0},
    { 9,  2407, 190, 0},
    { 8,  2655, 310, 0},
    { 7,  2709, 140, 0},
};

// Level 5, sub-level 8, wave 3: 8 enemies
constexpr EnemySpawn kSub8Wave3[] = {
    // type, x, y, boss level
    { 6,  3324, 234, 0},
    { 6,  3540, 125, 0},
    {11,  3778, 234, 0},
    { 9,  4026, 145, 0},
    { 9,  4598, 234, 0},
    { 9,  4760, 110, 0},
    {11,  5051, 100, 0},
    {10,  5375, 190, 0},
};

// Level 5, sub-level 8, wave 4: 5 enemies
constexpr EnemySpawn kSub8Wave4[] = {
    // type, x, y, boss level
    { 9,  6131, 375, 0},
    { 9,  6400, 201, 0},
    {10,  6886, 126, 0},
    { 6,  7394, 200, 0},
    { 6,  7664,  98, 0},
};

// Level 5, sub-level 8, wave 5: 6 enemies
constexpr EnemySpawn kSub8Wave5[] = {
    // type, x, y, boss level
    { 9,  8290, 234, 0},
    { 9,  8473,  90, 0},
    { 6,  8775, 148, 0},
    { 9,  9153, 148, 0},
    { 6,  9477,  78, 0},
    {10,  9887, 104, 0},
};

// Level 5, sub-level 8, wave 6: 8 enemies, 2 bosses
constexpr EnemySpawn kSub8Wave6[] = {
    // type, x, y, boss level
    { 7, 10556, 128, 0},
    { 7, 10718,  80, 0},
    { 9, 10988, 104, 0},
    {18, 11312, 115, 1},  // boss
    { 9, 11636, 212, 0},
    { 9, 11636,  80, 0},
    {17, 11960, 198, 1},  // boss
    { 6, 11960,  80, 0},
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
// Level 5, sub-level 9

// Level 5, sub-level 9, wave 1: 3 enemies
constexpr EnemySpawn kSub9Wave1[] = {
    // type, x, y, boss level
    { 9,   518, 126, 0},
    { 9,   755, 180, 0},
    { 9,   809,  71, 0},
};

// Level 5, sub-level 9, wave 2: 8 enemies
constexpr EnemySpawn kSub9Wave2[] = {
    // type, x, y, boss level
    { 7,  1382, 310, 0},
    { 8,  1727, 310, 0},
    { 7,  1975, 201, 0},
    { 9,  2267, 310, 0},
    { 9,  2212,  80, 0},
    { 9,  2407, 190, 0},
    { 8,  2655, 310, 0},
    { 7,  2709, 140, 0},
};

// Level 5, sub-level 9, wave 3: 8 enemies
constexpr EnemySpawn kSub9Wave3[] = {
    // type, x, y, boss level
    { 6,  3324, 234, 0},
    { 6,  3540, 125, 0},
    {11,  3778, 234, 0},
    { 9,  4026, 145, 0},
    { 9,  4598, 234, 0},
    { 9,  4760, 110, 0},
    {11,  5051, 100, 0},
    {10,  5375, 190, 0},
};

// Level 5, sub-level 9, wave 4: 5 enemies
constexpr EnemySpawn kSub9Wave4[] = {
    // type, x, y, boss level
    { 9,  6131, 375, 0},
    { 9,  6400, 201, 0},
    {10,  6886, 126, 0},
    { 6,  7394, 200, 0},
    { 6,  7664,  98, 0},
};

// Level 5, sub-level 9, wave 5: 6 enemies
constexpr EnemySpawn kSub9Wave5[] = {
    // type, x, y, boss level
    { 9,  8290, 234, 0},
    { 9,  8473,  90, 0},
    { 6,  8775, 148, 0},
    { 9,  9153, 148, 0},
    { 6,  9477,  78, 0},
    {10,  9887, 104, 0},
};

// Level 5, sub-level 9, wave 6: 8 enemies, 2 bosses
constexpr EnemySpawn kSub9Wave6[] = {
    // type, x, y, boss level
    { 7, 10556, 128, 0},
    { 7, 10718,  80, 0},
    { 9, 10988, 104, 0},
    {21, 11312, 115, 1},  // boss
    { 9, 11636, 212, 0},
    { 9, 11636,  80, 2},  // boss
    { 6, 11960, 198, 0},
    { 6, 11960,  80, 0},
};

// Level 5, sub-level 9, wave 7: 6 enemies
constexpr EnemySpawn kSub9Wave7[] = {
    // type, x, y, boss level
    { 7, 12200, 220, 0},
    { 7, 12200, 150, 0},
    { 9, 12200,  80, 0},
    { 9,  9950, 220, 0},
    { 6,  9950, 150, 0},
    { 6,  9950,  80, 0},
};

// Level 5, sub-level 9, wave 8: 6 enemies
constexpr EnemySpawn kSub9Wave8[] = {
    // type, x, y, boss level
    { 7, 12200, 220, 0},
    { 7, 12200, 150, 0},
    { 9, 12200,  80, 0},
    { 9,  9950, 220, 0},
    { 6,  9950, 150, 0},
    { 6,  9950,  80, 0},
};

// Level 5, sub-level 9, wave 9: 6 enemies
constexpr EnemySpawn kSub9Wave9[] = {
    // type, x, y, boss level
    { 7, 12200, 220, 0},
    { 7, 12200, 150, 0},
    { 9, 12200,  80, 0},
    { 9,  9950, 220, 0},
    { 6,  9950, 150, 0},
    { 6,  9950,  80, 0},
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
    {kSub9Wave9},
};

// ------------------------------------------------------------------------------------------------
// Level 5, sub-level 10

// Level 5, sub-level 10, wave 1: 3 enemies
constexpr EnemySpawn kSub10Wave1[] = {
    // type, x, y, boss level
    { 9,   518, 126, 0},
    { 9,   755, 180, 0},
    { 9,   809,  71, 0},
};

// Level 5, sub-level 10, wave 2: 8 enemies
constexpr EnemySpawn kSub10Wave2[] = {
    // type, x, y, boss level
    { 7,  1382, 310, 0},
    { 8,  1727, 310, 0},
    { 7,  1975, 201, 0},
    { 9,  2267, 310, 0},
    { 9,  2212,  80, 0},
    { 9,  2407, 190, 0},
    { 8,  2655, 310, 0},
    { 7,  2709, 140, 0},
};

// Level 5, sub-level 10, wave 3: 8 enemies
constexpr EnemySpawn kSub10Wave3[] = {
    // type, x, y, boss level
    { 6,  3324, 234, 0},
    { 6,  3540, 125, 0},
    {11,  3778, 234, 0},
    { 9,  4026, 145, 0},
    { 9,  4598, 234, 0},
    { 9,  4760, 110, 0},
    {11,  5051, 100, 0},
    {10,  5375, 190, 0},
};

// Level 5, sub-level 10, wave 4: 5 enemies
constexpr EnemySpawn kSub10Wave4[] = {
    // type, x, y, boss level
    { 9,  6131, 375, 0},
    { 9,  6400, 201, 0},
    {10,  6886, 126, 0},
    { 6,  7394, 200, 0},
    { 6,  7664,  98, 0},
};

// Level 5, sub-level 10, wave 5: 6 enemies
constexpr EnemySpawn kSub10Wave5[] = {
    // type, x, y, boss level
    { 9,  8290, 234, 0},
    { 9,  8473,  90, 0},
    { 6,  8775, 148, 0},
    { 9,  9153, 148, 0},
    { 6,  9477,  78, 0},
    {10,  9887, 104, 0},
};

// Level 5, sub-level 10, wave 6: 8 enemies, 2 bosses
constexpr EnemySpawn kSub10Wave6[] = {
    // type, x, y, boss level
    {10, 10556, 128, 0},
    { 7, 10718,  80, 0},
    { 9, 10988, 104, 0},
    {21, 11312, 115, 1},  // boss
    { 9, 11636, 212, 0},
    { 9, 11636,  80, 0},
    {10, 11960, 198, 1},  // boss
    {11, 11960,  80, 0},
};

// Level 5, sub-level 10, wave 7: 6 enemies
constexpr EnemySpawn kSub10Wave7[] = {
    // type, x, y, boss level
    { 7, 12200, 220, 0},
    { 7, 12200, 150, 0},
    { 9, 12200,  80, 0},
    { 9,  9950, 220, 0},
    { 6,  9950, 150, 0},
    { 6,  9950,  80, 0},
};

// Level 5, sub-level 10, wave 8: 6 enemies
constexpr EnemySpawn kSub10Wave8[] = {
    // type, x, y, boss level
    { 7, 12200, 220, 0},
    { 7, 12200, 150, 0},
    { 9, 12200,  80, 0},
    { 9,  9950, 220, 0},
    { 6,  9950, 150, 0},
    { 6,  9950,  80, 0},
};

// Level 5, sub-level 10, wave 9: 6 enemies
constexpr EnemySpawn kSub10Wave9[] = {
    // type, x, y, boss level
    { 7, 12200, 220, 0},
    { 7, 12200, 150, 0},
    { 9, 12200,  80, 0},
    { 9,  9950, 220, 0},
    { 6,  9950, 150, 0},
    { 6,  9950,  80, 0},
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
    {kSub10Wave9},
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

constexpr LevelDef kLevel5Def{kRanges, kWalkAreas, kLevelBoxes, kSubLevels};

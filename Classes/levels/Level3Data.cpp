// Content of level 3: it runs left to right over 4050 points.
// Positions are half-points of the 480 x 320 layout, y up from the bottom edge; walk areas
// are points of that layout, y measured down from the top edge.
#include "LevelTables.h"

namespace {

// clang-format off

// Scroll ranges (left, right): wave n of every sub-level opens range n.
constexpr WaveRange kRanges[] = {
    {   0, 2462},  // wave 1
    {2450, 4320},  // wave 2
    {4300, 6000},  // wave 3
    {5500, 8100},  // wave 4
    {5500, 8100},  // wave 5
    {5500, 8100},  // wave 6
    {5500, 8100},  // wave 7
};

// Walkable areas (x1, x2, y1, y2).
constexpr WalkArea kWalkAreas[] = {
    {     0, 2142,  175, 300},
    {2141.5, 2405, 92.5, 300},
    {2404.5, 4050,  175, 310},
};

// Boxes of every sub-level (dropItem, x, y).
constexpr BoxSpawn kLevelBoxes[] = {
    {6, 1922, 266},
    {2, 2268, 266},
};

// ------------------------------------------------------------------------------------------------
// Level 3, sub-level 1

// Level 3, sub-level 1, wave 1: 5 enemies
constexpr EnemySpawn kSub1Wave1[] = {
    // type, x, y, boss level
    { 8, 1534, 271, 0},
    { 8, 1620,  97, 0},
    { 7, 1836, 174, 0},
    { 9, 2106, 174, 0},
    { 6, 2311,  70, 0},
};

// Level 3, sub-level 1, wave 2: 9 enemies
constexpr EnemySpawn kSub1Wave2[] = {
    // type, x, y, boss level
    { 8, 2754, 260, 0},
    { 8, 2862,  75, 0},
    { 8, 3056, 174, 0},
    { 8, 3292, 250, 0},
    { 8, 3295,  70, 0},
    { 6, 3585, 192, 0},
    { 7, 3834, 309, 0},
    { 7, 3888, 157, 0},
    { 7, 4125, 244, 0},
};

// Level 3, sub-level 1, wave 3: 4 enemies, 1 boss
constexpr EnemySpawn kSub1Wave3[] = {
    // type, x, y, boss level
    { 8, 5206, 265, 0},
    { 8, 5206,  70, 0},
    { 9, 5562, 265, 0},
    { 9, 5562,  70, 2},  // boss
};

constexpr WaveDef kSub1Waves[] = {
    {kSub1Wave1},
    {kSub1Wave2},
    {kSub1Wave3},
};

// ------------------------------------------------------------------------------------------------
// Level 3, sub-level 2

// Level 3, sub-level 2, wave 1: 5 enemies
constexpr EnemySpawn kSub2Wave1[] = {
    // type, x, y, boss level
    { 8, 1534, 271, 0},
    { 8, 1620,  97, 0},
    { 7, 1836, 174, 0},
    { 9, 2106, 174, 0},
    { 6, 2311,  70, 0},
};

// Level 3, sub-level 2, wave 2: 9 enemies
constexpr EnemySpawn kSub2Wave2[] = {
    // type, x, y, boss level
    { 8, 2754, 260, 0},
    { 8, 2862,  75, 0},
    { 8, 3056, 174, 0},
    { 8, 3292, 250, 0},
    { 8, 3295,  70, 0},
    { 6, 3585, 192, 0},
    { 7, 3834, 309, 0},
    { 7, 3888, 157, 0},
    { 7, 4125, 244, 0},
};

// Level 3, sub-level 2, wave 3: 4 enemies, 1 boss
constexpr EnemySpawn kSub2Wave3[] = {
    // type, x, y, boss level
    {11, 5206, 265, 0},
    { 7, 5206,  70, 0},
    { 9, 5562, 265, 0},
    { 9, 5562,  70, 2},  // boss
};

constexpr WaveDef kSub2Waves[] = {
    {kSub2Wave1},
    {kSub2Wave2},
    {kSub2Wave3},
};

// ------------------------------------------------------------------------------------------------
// Level 3, sub-level 3

// Level 3, sub-level 3, wave 1: 5 enemies
constexpr EnemySpawn kSub3Wave1[] = {
    // type, x, y, boss level
    { 8, 1534, 271, 0},
    { 8, 1620,  97, 0},
    { 7, 1836, 174, 0},
    { 9, 2106, 174, 0},
    { 6, 2311,  70, 0},
};

// Level 3, sub-level 3, wave 2: 9 enemies
constexpr EnemySpawn kSub3Wave2[] = {
    // type, x, y, boss level
    { 8, 2754, 260, 0},
    { 8, 2862,  75, 0},
    { 8, 3056, 174, 0},
    { 8, 3292, 250, 0},
    { 8, 3295,  70, 0},
    { 6, 3585, 192, 0},
    { 7, 3834, 309, 0},
    { 7, 3888, 157, 0},
    { 7, 4125, 244, 0},
};

// Level 3, sub-level 3, wave 3: 4 enemies
constexpr EnemySpawn kSub3Wave3[] = {
    // type, x, y, boss level
    { 8, 5206, 265, 0},
    { 8, 5206,  70, 0},
    { 9, 5562, 265, 0},
    { 9, 5562,  70, 0},
};

// Level 3, sub-level 3, wave 4: 7 enemies, 2 bosses
constexpr EnemySpawn kSub3Wave4[] = {
    // type, x, y, boss level
    { 7, 6750, 265, 2},  // boss
    { 8, 6750,  70, 0},
    { 9, 7052, 265, 0},
    { 9, 7052,  70, 0},
    { 6, 7344, 265, 0},
    { 6, 7344,  70, 0},
    {13, 7500, 189, 1},  // boss
};

constexpr WaveDef kSub3Waves[] = {
    {kSub3Wave1},
    {kSub3Wave2},
    {kSub3Wave3},
    {kSub3Wave4},
};

// ------------------------------------------------------------------------------------------------
// Level 3, sub-level 4

// Level 3, sub-level 4, wave 1: 5 enemies
constexpr EnemySpawn kSub4Wave1[] = {
    // type, x, y, boss level
    { 8, 1534, 271, 0},
    { 8, 1620,  97, 0},
    { 7, 1836, 174, 0},
    { 9, 2106, 174, 0},
    { 6, 2311,  70, 0},
};

// Level 3, sub-level 4, wave 2: 9 enemies
constexpr EnemySpawn kSub4Wave2[] = {
    // type, x, y, boss level
    { 8, 2754, 260, 0},
    { 8, 2862,  75, 0},
    { 8, 3056, 174, 0},
    { 8, 3292, 250, 0},
    { 8, 3295,  70, 0},
    { 6, 3585, 192, 0},
    { 7, 3834, 309, 0},
    { 7, 3888, 157, 0},
    { 7, 4125, 244, 0},
};

// Level 3, sub-level 4, wave 3: 4 enemies
constexpr EnemySpawn kSub4Wave3[] = {
    // type, x, y, boss level
    { 8, 5206, 265, 0},
    { 8, 5206,  70, 0},
    { 9, 5562, 265, 0},
    { 9, 5562,  70, 0},
};

// Level 3, sub-level 4, wave 4: 7 enemies, 2 bosses
constexpr EnemySpawn kSub4Wave4[] = {
    // type, x, y, boss level
    {11, 6750, 265, 0},
    { 8, 6750,  70, 0},
    { 9, 7052, 265, 0},
    { 9, 7052,  70, 2},  // boss
    { 6, 7344, 265, 0},
    { 6, 7344,  70, 0},
    {10, 7500, 189, 1},  // boss
};

constexpr WaveDef kSub4Waves[] = {
    {kSub4Wave1},
    {kSub4Wave2},
    {kSub4Wave3},
    {kSub4Wave4},
};

// ------------------------------------------------------------------------------------------------
// Level 3, sub-level 5

// Level 3, sub-level 5, wave 1: 5 enemies
constexpr EnemySpawn kSub5Wave1[] = {
    // type, x, y, boss level
    { 8, 1534, 271, 0},
    { 8, 1620,  97, 0},
    { 7, 1836, 174, 0},
    { 9, 2106, 174, 0},
    { 6, 2311,  70, 0},
};

// Level 3, sub-level 5, wave 2: 9 enemies
constexpr EnemySpawn kSub5Wave2[] = {
    // type, x, y, boss level
    { 8, 2754, 260, 0},
    { 8, 2862,  75, 0},
    { 8, 3056, 174, 0},
    { 8, 3292, 250, 0},
    { 8, 3295,  70, 0},
    { 6, 3585, 192, 0},
    { 7, 3834, 309, 0},
    { 7, 3888, 157, 0},
    { 7, 4125, 244, 0},
};

// Level 3, sub-level 5, wave 3: 4 enemies
constexpr EnemySpawn kSub5Wave3[] = {
    // type, x, y, boss level
    { 8, 5206, 265, 0},
    { 8, 5206,  70, 0},
    { 9, 5562, 265, 0},
    { 9, 5562,  70, 0},
};

// Level 3, sub-level 5, wave 4: 7 enemies, 1 boss
constexpr EnemySpawn kSub5Wave4[] = {
    // type, x, y, boss level
    {11, 6750, 265, 0},
    {11, 6750,  70, 2},  // boss
    { 9, 7052, 265, 0},
    { 9, 7052,  70, 0},
    { 7, 7344, 265, 0},
    { 7, 7344,  70, 0},
    {10, 7500, 189, 0},
};

constexpr WaveDef kSub5Waves[] = {
    {kSub5Wave1},
    {kSub5Wave2},
    {kSub5Wave3},
    {kSub5Wave4},
};

// ------------------------------------------------------------------------------------------------
// Level 3, sub-level 6

// Level 3, sub-level 6, wave 1: 5 enemies
constexpr EnemySpawn kSub6Wave1[] = {
    // type, x, y, boss level
    { 8, 1534, 271, 0},
    { 8, 1620,  97, 0},
    { 7, 1836, 174, 0},
    { 9, 2106, 174, 0},
    { 6, 2311,  70, 0},
};

// Level 3, sub-level 6, wave 2: 9 enemies
constexpr EnemySpawn kSub6Wave2[] = {
    // type, x, y, boss level
    { 8, 2754, 260, 0},
    { 8, 2862,  75, 0},
    { 8, 3056, 174, 0},
    { 8, 3292, 250, 0},
    { 8, 3295,  70, 0},
    { 6, 3585, 192, 0},
    { 7, 3834, 309, 0},
    { 7, 3888, 157, 0},
    { 7, 4125, 244, 0},
};

// Level 3, sub-level 6, wave 3: 4 enemies
constexpr EnemySpawn kSub6Wave3[] = {
    // type, x, y, boss level
    { 8, 5206, 265, 0},
    { 8, 5206,  70, 0},
    { 9, 5562, 265, 0},
    { 9, 5562,  70, 0},
};

// Level 3, sub-level 6, wave 4: 7 enemies, 2 bosses
constexpr EnemySpawn kSub6Wave4[] = {
    // type, x, y, boss level
    {11, 6750, 265, 0},
    {11, 6750,  70, 0},
    { 9, 7052, 265, 0},
    { 9, 7052,  70, 2},  // boss
    { 6, 7344, 265, 0},
    { 6, 7344,  70, 0},
    {14, 7500, 189, 1},  // boss
};

// Level 3, sub-level 6, wave 5: 4 enemies
constexpr EnemySpawn kSub6Wave5[] = {
    // type, x, y, boss level
    { 6, 8150,  70, 0},
    { 6, 8150, 265, 0},
    { 9, 5450,  70, 0},
    { 9, 5450, 265, 0},
};

// Level 3, sub-level 6, wave 6: 4 enemies
constexpr EnemySpawn kSub6Wave6[] = {
    // type, x, y, boss level
    { 6, 8150,  70, 0},
    { 7, 8150, 265, 0},
    { 7, 5450,  70, 0},
    { 9, 5450, 265, 0},
};

// Level 3, sub-level 6, wave 7: 4 enemies
constexpr EnemySpawn kSub6Wave7[] = {
    // type, x, y, boss level
    { 8, 8150,  70, 0},
    { 7, 8150, 265, 0},
    { 8, 5450,  70, 0},
    { 9, 5450, 265, 0},
};

constexpr WaveDef kSub6Waves[] = {
    {kSub6Wave1},
    {kSub6Wave2},
    {kSub6Wave3},
    {kSub6Wave4},
    {kSub6Wave5},
    {kSub6Wave6},
    {kSub6Wave7},
};

// ------------------------------------------------------------------------------------------------
// Level 3, sub-level 7

// Level 3, sub-level 7, wave 1: 5 enemies
constexpr EnemySpawn kSub7Wave1[] = {
    // type, x, y, boss level
    { 8, 1534, 271, 0},
    { 8, 1620,  97, 0},
    { 7, 1836, 174, 0},
    { 9, 2106, 174, 0},
    { 6, 2311,  70, 0},
};

// Level 3, sub-level 7, wave 2: 9 enemies
constexpr EnemySpawn kSub7Wave2[] = {
    // type, x, y, boss level
    { 8, 2754, 260, 0},
    { 8, 2862,  75, 0},
    { 8, 3056, 174, 0},
    { 8, 3292, 250, 0},
    { 8, 3295,  70, 0},
    { 6, 3585, 192, 0},
    { 7, 3834, 309, 0},
    { 7, 3888, 157, 0},
    { 7, 4125, 244, 0},
};

// Level 3, sub-level 7, wave 3: 4 enemies
constexpr EnemySpawn kSub7Wave3[] = {
    // type, x, y, boss level
    { 8, 5206, 265, 0},
    { 8, 5206,  70, 0},
    { 9, 5562, 265, 0},
    { 9, 5562,  70, 0},
};

// Level 3, sub-level 7, wave 4: 7 enemies, 2 bosses
constexpr EnemySpawn kSub7Wave4[] = {
    // type, x, y, boss level
    { 9, 6750, 265, 0},
    { 9, 6750,  70, 0},
    { 9, 7052, 265, 0},
    {10, 7052,  70, 1},  // boss
    {11, 7344, 265, 0},
    {11, 7344,  70, 0},
    {10, 7500, 189, 1},  // boss
};

// Level 3, sub-level 7, wave 5: 4 enemies
constexpr EnemySpawn kSub7Wave5[] = {
    // type, x, y, boss level
    { 6, 8150,  70, 0},
    { 6, 8150, 265, 0},
    { 9, 5450,  70, 0},
    { 9, 5450, 265, 0},
};

// Level 3, sub-level 7, wave 6: 4 enemies
constexpr EnemySpawn kSub7Wave6[] = {
    // type, x, y, boss level
    { 6, 8150,  70, 0},
    { 7, 8150, 265, 0},
    { 7, 5450,  70, 0},
    { 9, 5450, 265, 0},
};

// Level 3, sub-level 7, wave 7: 4 enemies
constexpr EnemySpawn kSub7Wave7[] = {
    // type, x, y, boss level
    { 8, 8150,  70, 0},
    { 7, 8150, 265, 0},
    { 8, 5450,  70, 0},
    { 9, 5450, 265, 0},
};

constexpr WaveDef kSub7Waves[] = {
    {kSub7Wave1},
    {kSub7Wave2},
    {kSub7Wave3},
    {kSub7Wave4},
    {kSub7Wave5},
    {kSub7Wave6},
    {kSub7Wave7},
};

// ------------------------------------------------------------------------------------------------
// Level 3, sub-level 8

// Level 3, sub-level 8, wave 1: 5 enemies
constexpr EnemySpawn kSub8Wave1[] = {
    // type, x, y, boss level
    { 8, 1534, 271, 0},
    { 8, 1620,  97, 0},
    { 7, 1836, 174, 0},
    { 9, 2106, 174, 0},
    { 6, 2311,  70, 0},
};

// Level 3, sub-level 8, wave 2: 9 enemies
constexpr EnemySpawn kSub8Wave2[] = {
    // type, x, y, boss level
    { 8, 2754, 260, 0},
    { 8, 2862,  75, 0},
    { 8, 3056, 174, 0},
    { 8, 3292, 250, 0},
    { 8, 3295,  70, 0},
    { 6, 3585, 192, 0},
    { 7, 3834, 309, 0},
    { 7, 3888, 157, 0},
    { 7, 4125, 244, 0},
};

// Level 3, sub-level 8, wave 3: 4 enemies
constexpr EnemySpawn kSub8Wave3[] = {
    // type, x, y, boss level
    { 8, 5206, 265, 0},
    { 8, 5206,  70, 0},
    { 9, 5562, 265, 0},
    { 9, 5562,  70, 0},
};

// Level 3, sub-level 8, wave 4: 7 enemies, 3 bosses
constexpr EnemySpawn kSub8Wave4[] = {
    // type, x, y, boss level
    {11, 6750, 265, 0},
    { 8, 6750,  70, 0},
    { 9, 7052, 265, 3},  // boss
    { 9, 7052,  70, 3},  // boss
    { 6, 7344, 265, 0},
    {11, 7344,  70, 0},
    { 9, 7500, 189, 3},  // boss
};

// Level 3, sub-level 8, wave 5: 4 enemies
constexpr EnemySpawn kSub8Wave5[] = {
    // type, x, y, boss level
    { 6, 8150,  70, 0},
    { 6, 8150, 265, 0},
    { 9, 5450,  70, 0},
    { 9, 5450, 265, 0},
};

// Level 3, sub-level 8, wave 6: 4 enemies
constexpr EnemySpawn kSub8Wave6[] = {
    // type, x, y, boss level
    { 6, 8150,  70, 0},
    { 7, 8150, 265, 0},
    { 7, 5450,  70, 0},
    { 9, 5450, 265, 0},
};

// Level 3, sub-level 8, wave 7: 4 enemies
constexpr EnemySpawn kSub8Wave7[] = {
    // type, x, y, boss level
    { 8, 8150,  70, 0},
    { 7, 8150, 265, 0},
    { 8, 5450,  70, 0},
    { 9, 5450, 265, 0},
};

constexpr WaveDef kSub8Waves[] = {
    {kSub8Wave1},
    {kSub8Wave2},
    {kSub8Wave3},
    {kSub8Wave4},
    {kSub8Wave5},
    {kSub8Wave6},
    {kSub8Wave7},
};

// ------------------------------------------------------------------------------------------------
// Level 3, sub-level 9

// Level 3, sub-level 9, wave 1: 5 enemies
constexpr EnemySpawn kSub9Wave1[] = {
    // type, x, y, boss level
    { 8, 1534, 271, 0},
    { 8, 1620,  97, 0},
    { 7, 1836, 174, 0},
    { 9, 2106, 174, 0},
    { 6, 2311,  70, 0},
};

// Level 3, sub-level 9, wave 2: 9 enemies
constexpr EnemySpawn kSub9Wave2[] = {
    // type, x, y, boss level
    { 8, 2754, 260, 0},
    { 8, 2862,  75, 0},
    { 8, 3056, 174, 0},
    { 8, 3292, 250, 0},
    { 8, 3295,  70, 0},
    { 6, 3585, 192, 0},
    { 7, 3834, 309, 0},
    { 7, 3888, 157, 0},
    { 7, 4125, 244, 0},
};

// Level 3, sub-level 9, wave 3: 4 enemies
constexpr EnemySpawn kSub9Wave3[] = {
    // type, x, y, boss level
    { 8, 5206, 265, 0},
    { 8, 5206,  70, 0},
    { 9, 5562, 265, 0},
    { 9, 5562,  70, 0},
};

// Level 3, sub-level 9, wave 4: 7 enemies, 2 bosses
constexpr EnemySpawn kSub9Wave4[] = {
    // type, x, y, boss level
    { 8, 6750, 265, 0},
    { 8, 6750,  70, 0},
    { 9, 7052, 265, 2},  // boss
    { 9, 7052,  70, 0},
    { 6, 7344, 265, 0},
    { 6, 7344,  70, 0},
    {15, 7500, 189, 1},  // boss
};

// Level 3, sub-level 9, wave 5: 4 enemies
constexpr EnemySpawn kSub9Wave5[] = {
    // type, x, y, boss level
    { 6, 8150,  70, 0},
    { 6, 8150, 265, 0},
    { 9, 5450,  70, 0},
    { 9, 5450, 265, 0},
};

// Level 3, sub-level 9, wave 6: 4 enemies
constexpr EnemySpawn kSub9Wave6[] = {
    // type, x, y, boss level
    { 6, 8150,  70, 0},
    { 7, 8150, 265, 0},
    { 7, 5450,  70, 0},
    { 9, 5450, 265, 0},
};

// Level 3, sub-level 9, wave 7: 4 enemies
constexpr EnemySpawn kSub9Wave7[] = {
    // type, x, y, boss level
    { 8, 8150,  70, 0},
    { 7, 8150, 265, 0},
    { 8, 5450,  70, 0},
    { 9, 5450, 265, 0},
};

constexpr WaveDef kSub9Waves[] = {
    {kSub9Wave1},
    {kSub9Wave2},
    {kSub9Wave3},
    {kSub9Wave4},
    {kSub9Wave5},
    {kSub9Wave6},
    {kSub9Wave7},
};

// ------------------------------------------------------------------------------------------------
// Level 3, sub-level 10

// Level 3, sub-level 10, wave 1: 5 enemies
constexpr EnemySpawn kSub10Wave1[] = {
    // type, x, y, boss level
    { 8, 1534, 271, 0},
    { 8, 1620,  97, 0},
    { 7, 1836, 174, 0},
    { 9, 2106, 174, 0},
    { 6, 2311,  70, 0},
};

// Level 3, sub-level 10, wave 2: 9 enemies
constexpr EnemySpawn kSub10Wave2[] = {
    // type, x, y, boss level
    { 8, 2754, 260, 0},
    { 8, 2862,  75, 0},
    { 8, 3056, 174, 0},
    { 8, 3292, 250, 0},
    { 8, 3295,  70, 0},
    { 6, 3585, 192, 0},
    { 7, 3834, 309, 0},
    { 7, 3888, 157, 0},
    { 7, 4125, 244, 0},
};

// Level 3, sub-level 10, wave 3: 4 enemies
constexpr EnemySpawn kSub10Wave3[] = {
    // type, x, y, boss level
    { 8, 5206, 265, 0},
    { 8, 5206,  70, 0},
    { 9, 5562, 265, 0},
    { 9, 5562,  70, 0},
};

// Level 3, sub-level 10, wave 4: 7 enemies, 2 bosses
constexpr EnemySpawn kSub10Wave4[] = {
    // type, x, y, boss level
    {10, 6750, 265, 1},  // boss
    {11, 6750,  70, 0},
    { 9, 7052, 265, 0},
    { 9, 7052,  70, 0},
    {10, 7344, 265, 0},
    { 6, 7344,  70, 0},
    {15, 7500, 189, 1},  // boss
};

// Level 3, sub-level 10, wave 5: 4 enemies
constexpr EnemySpawn kSub10Wave5[] = {
    // type, x, y, boss level
    { 6, 8150,  70, 0},
    { 6, 8150, 265, 0},
    { 9, 5450,  70, 0},
    { 9, 5450, 265, 0},
};

// Level 3, sub-level 10, wave 6: 4 enemies
constexpr EnemySpawn kSub10Wave6[] = {
    // type, x, y, boss level
    { 6, 8150,  70, 0},
    { 7, 8150, 265, 0},
    { 7, 5450,  70, 0},
    { 9, 5450, 265, 0},
};

// Level 3, sub-level 10, wave 7: 4 enemies
constexpr EnemySpawn kSub10Wave7[] = {
    // type, x, y, boss level
    { 8, 8150,  70, 0},
    { 7, 8150, 265, 0},
    { 8, 5450,  70, 0},
    { 9, 5450, 265, 0},
};

constexpr WaveDef kSub10Waves[] = {
    {kSub10Wave1},
    {kSub10Wave2},
    {kSub10Wave3},
    {kSub10Wave4},
    {kSub10Wave5},
    {kSub10Wave6},
    {kSub10Wave7},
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

constexpr LevelDef kLevel3Def{kRanges, kWalkAreas, kLevelBoxes, kSubLevels};

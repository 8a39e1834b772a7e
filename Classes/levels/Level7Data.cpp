// Content of level 7: it runs right to left over 5588.5 points; its first range is its rightmost.
// Positions are half-points of the 480 x 320 layout, y up from the bottom edge; walk areas
// are points of that layout, y measured down from the top edge.
#include "LevelTables.h"

namespace {

// clang-format off

// Scroll ranges (left, right): wave n of every sub-level opens range n.
constexpr WaveRange kRanges[] = {
    {8182, 11177},  // wave 1
    {6407,  8190},  // wave 2
    {3925,  6420},  // wave 3
    {1900,  3940},  // wave 4
    {   0,  2000},  // wave 5
    {   0,  2000},  // wave 6
    {   0,  2000},  // wave 7
    {   0,  2000},  // wave 8
};

// Walkable areas (x1, x2, y1, y2).
constexpr WalkArea kWalkAreas[] = {
    {     0,    915, 192.5, 262.5},
    { 914.5,   1015, 192.5,   310},
    {1014.5,   1538,  98.5,   310},
    {1537.5, 5588.5,   185,   310},
    {  1550, 2678.5,   165,   310},
    {  3697,   5008,   110,   310},
};

// ------------------------------------------------------------------------------------------------
// Level 7, sub-level 1

// Level 7, sub-level 1, wave 1: 9 enemies
constexpr EnemySpawn kSub1Wave1[] = {
    // type, x, y, boss level
    {10,  8545, 108, 0},
    {10,  8663, 377, 0},
    {10,  8930, 196, 0},
    { 6,  9241,  90, 0},
    { 6,  9348, 288, 0},
    { 7,  9647, 240, 0},
    { 7,  9754, 108, 0},
    { 8, 10075, 158, 0},
    { 8, 10289, 228, 0},
};

// Level 7, sub-level 1, wave 2: 7 enemies
constexpr EnemySpawn kSub1Wave2[] = {
    // type, x, y, boss level
    { 6,  6706,  85, 0},
    {11,  6920, 214, 0},
    {11,  7166,  75, 0},
    {11,  7380, 230, 0},
    { 8,  7594,  85, 0},
    { 6,  7722, 269, 0},
    { 8,  7936,  90, 0},
};

// Level 7, sub-level 1, wave 3: 7 enemies
constexpr EnemySpawn kSub1Wave3[] = {
    // type, x, y, boss level
    {11,  4406,  85, 0},
    {11,  4642, 247, 0},
    {11,  4920,  98, 0},
    {11,  5230, 247, 0},
    {11,  5422,  85, 0},
    {11,  5690, 158, 0},
    {11,  6117,  98, 0},
};

// Level 7, sub-level 1, wave 4: 7 enemies, 2 bosses
constexpr EnemySpawn kSub1Wave4[] = {
    // type, x, y, boss level
    { 9,  2000, 215, 0},
    { 9,  2032, 106, 0},
    {10,  2299, 200, 1},  // boss
    { 6,  2299,  90, 0},
    { 7,  2877, 200, 0},
    { 7,  2877, 100, 0},
    {10,  3123, 190, 1},  // boss
};

constexpr WaveDef kSub1Waves[] = {
    {kSub1Wave1},
    {kSub1Wave2},
    {kSub1Wave3},
    {kSub1Wave4},
};

// ------------------------------------------------------------------------------------------------
// Level 7, sub-level 2

// Level 7, sub-level 2, wave 1: 9 enemies
constexpr EnemySpawn kSub2Wave1[] = {
    // type, x, y, boss level
    {10,  8545, 108, 0},
    {10,  8663, 377, 0},
    {10,  8930, 196, 0},
    { 6,  9241,  90, 0},
    { 6,  9348, 288, 0},
    { 7,  9647, 240, 0},
    { 7,  9754, 108, 0},
    { 8, 10075, 158, 0},
    { 8, 10289, 228, 0},
};

// Level 7, sub-level 2, wave 2: 7 enemies
constexpr EnemySpawn kSub2Wave2[] = {
    // type, x, y, boss level
    { 6,  6706,  85, 0},
    {11,  6920, 214, 0},
    {11,  7166,  75, 0},
    {11,  7380, 230, 0},
    { 8,  7594,  85, 0},
    { 6,  7722, 269, 0},
    { 8,  7936,  90, 0},
};

// Level 7, sub-level 2, wave 3: 7 enemies
constexpr EnemySpawn kSub2Wave3[] = {
    // type, x, y, boss level
    {11,  4406,  85, 0},
    {11,  4642, 247, 0},
    {11,  4920,  98, 0},
    {11,  5230, 247, 0},
    {11,  5422,  85, 0},
    {11,  5690, 158, 0},
    {11,  6117,  98, 0},
};

// Level 7, sub-level 2, wave 4: 7 enemies, 2 bosses
constexpr EnemySpawn kSub2Wave4[] = {
    // type, x, y, boss level
    { 9,  2000, 215, 0},
    { 9,  2032, 106, 0},
    {13,  2299, 200, 1},  // boss
    { 6,  2299,  90, 0},
    { 7,  2877, 200, 0},
    { 7,  2877, 100, 0},
    {10,  3123, 190, 1},  // boss
};

constexpr WaveDef kSub2Waves[] = {
    {kSub2Wave1},
    {kSub2Wave2},
    {kSub2Wave3},
    {kSub2Wave4},
};

// ------------------------------------------------------------------------------------------------
// Level 7, sub-level 3

// Level 7, sub-level 3, wave 1: 9 enemies
constexpr EnemySpawn kSub3Wave1[] = {
    // type, x, y, boss level
    {10,  8545, 108, 0},
    {10,  8663, 377, 0},
    {10,  8930, 196, 0},
    { 6,  9241,  90, 0},
    { 6,  9348, 288, 0},
    { 7,  9647, 240, 0},
    { 7,  9754, 108, 0},
    { 8, 10075, 158, 0},
    { 8, 10289, 228, 0},
};

// Level 7, sub-level 3, wave 2: 7 enemies
constexpr EnemySpawn kSub3Wave2[] = {
    // type, x, y, boss level
    { 6,  6706,  85, 0},
    {11,  6920, 214, 0},
    {11,  7166,  75, 0},
    {11,  7380, 230, 0},
    { 8,  7594,  85, 0},
    { 6,  7722, 269, 0},
    { 8,  7936,  90, 0},
};

// Level 7, sub-level 3, wave 3: 7 enemies
constexpr EnemySpawn kSub3Wave3[] = {
    // type, x, y, boss level
    {11,  4406,  85, 0},
    {11,  4642, 247, 0},
    {11,  4920,  98, 0},
    {11,  5230, 247, 0},
    {11,  5422,  85, 0},
    {11,  5690, 158, 0},
    {11,  6117,  98, 0},
};

// Level 7, sub-level 3, wave 4: 7 enemies
constexpr EnemySpawn kSub3Wave4[] = {
    // type, x, y, boss level
    { 9,  2000, 215, 0},
    { 9,  2032, 106, 0},
    { 6,  2299, 200, 0},
    { 6,  2299,  90, 0},
    { 7,  2877, 200, 0},
    { 7,  2877, 100, 0},
    {10,  3123, 190, 0},
};

// Level 7, sub-level 3, wave 5: 7 enemies, 3 bosses
constexpr EnemySpawn kSub3Wave5[] = {
    // type, x, y, boss level
    { 7,   716, 169, 0},
    {10,  1069, 169, 0},
    {16,   500, 190, 1},  // boss
    {18,   500, 120, 1},  // boss
    {17,  1497, 106, 1},  // boss
    {11,  1733, 204, 0},
    {11,  1733, 106, 0},
};

constexpr WaveDef kSub3Waves[] = {
    {kSub3Wave1},
    {kSub3Wave2},
    {kSub3Wave3},
    {kSub3Wave4},
    {kSub3Wave5},
};

// ------------------------------------------------------------------------------------------------
// Level 7, sub-level 4

// Level 7, sub-level 4, wave 1: 9 enemies
constexpr EnemySpawn kSub4Wave1[] = {
    // type, x, y, boss level
    {10,  8545, 108, 0},
    {10,  8663, 377, 0},
    {10,  8930, 196, 0},
    { 6,  9241,  90, 0},
    { 6,  9348, 288, 0},
    { 7,  9647, 240, 0},
    { 7,  9754, 108, 0},
    { 8, 10075, 158, 0},
    { 8, 10289, 228, 0},
};

// Level 7, sub-level 4, wave 2: 7 enemies
constexpr EnemySpawn kSub4Wave2[] = {
    // type, x, y, boss level
    { 6,  6706,  85, 0},
    {11,  6920, 214, 0},
    {11,  7166,  75, 0},
    {11,  7380, 230, 0},
    { 8,  7594,  85, 0},
    { 6,  7722, 269, 0},
    { 8,  7936,  90, 0},
};

// Level 7, sub-level 4, wave 3: 7 enemies
constexpr EnemySpawn kSub4Wave3[] = {
    // type, x, y, boss level
    {11,  4406,  85, 0},
    {11,  4642, 247, 0},
    {11,  4920,  98, 0},
    {11,  5230, 247, 0},
    {11,  5422,  85, 0},
    {11,  5690, 158, 0},
    {11,  6117,  98, 0},
};

// Level 7, sub-level 4, wave 4: 7 enemies
constexpr EnemySpawn kSub4Wave4[] = {
    // type, x, y, boss level
    { 9,  2000, 215, 0},
    { 9,  2032, 106, 0},
    { 6,  2299, 200, 0},
    { 6,  2299,  90, 0},
    { 7,  2877, 200, 0},
    { 7,  2877, 100, 0},
    {10,  3123, 190, 0},
};

// Level 7, sub-level 4, wave 5: 7 enemies, 2 bosses
constexpr EnemySpawn kSub4Wave5[] = {
    // type, x, y, boss level
    { 7,   716, 169, 0},
    { 7,  1069, 169, 0},
    {18,   500, 190, 1},  // boss
    {14,   500, 120, 1},  // boss
    {11,  1497, 106, 0},
    {11,  1733, 204, 0},
    {11,  1733, 106, 0},
};

constexpr WaveDef kSub4Waves[] = {
    {kSub4Wave1},
    {kSub4Wave2},
    {kSub4Wave3},
    {kSub4Wave4},
    {kSub4Wave5},
};

// ------------------------------------------------------------------------------------------------
// Level 7, sub-level 5

// Level 7, sub-level 5, wave 1: 9 enemies
constexpr EnemySpawn kSub5Wave1[] = {
    // type, x, y, boss level
    {10,  8545, 108, 0},
    {10,  8663, 377, 0},
    {10,  8930, 196, 0},
    { 6,  9241,  90, 0},
    { 6,  9348, 288, 0},
    { 7,  9647, 240, 0},
    { 7,  9754, 108, 0},
    { 8, 10075, 158, 0},
    { 8, 10289, 228, 0},
};

// Level 7, sub-level 5, wave 2: 7 enemies
constexpr EnemySpawn kSub5Wave2[] = {
    // type, x, y, boss level
    { 6,  6706,  85, 0},
    {11,  6920, 214, 0},
    {11,  7166,  75, 0},
    {11,  7380, 230, 0},
    { 8,  7594,  85, 0},
    { 6,  7722, 269, 0},
    { 8,  7936,  90, 0},
};

// Level 7, sub-level 5, wave 3: 7 enemies
constexpr EnemySpawn kSub5Wave3[] = {
    // type, x, y, boss level
    {11,  4406,  85, 0},
    {11,  4642, 247, 0},
    {11,  4920,  98, 0},
    {11,  5230, 247, 0},
    {11,  5422,  85, 0},
    {11,  5690, 158, 0},
    {11,  6117,  98, 0},
};

// Level 7, sub-level 5, wave 4: 7 enemies
constexpr EnemySpawn kSub5Wave4[] = {
    // type, x, y, boss level
    { 9,  2000, 215, 0},
    { 9,  2032, 106, 0},
    { 6,  2299, 200, 0},
    { 6,  2299,  90, 0},
    { 7,  2877, 200, 0},
    { 7,  2877, 100, 0},
    {10,  3123, 190, 0},
};

// Level 7, sub-level 5, wave 5: 7 enemies, 2 bosses
constexpr EnemySpawn kSub5Wave5[] = {
    // type, x, y, boss level
    { 7,   716, 169, 0},
    {10,  1069, 169, 0},
    {16,   500, 190, 1},  // boss
    {15,   500, 120, 1},  // boss
    {11,  1497, 106, 0},
    {11,  1733, 204, 0},
    {11,  1733, 106, 0},
};

constexpr WaveDef kSub5Waves[] = {
    {kSub5Wave1},
    {kSub5Wave2},
    {kSub5Wave3},
    {kSub5Wave4},
    {kSub5Wave5},
};

// ------------------------------------------------------------------------------------------------
// Level 7, sub-level 6

// Level 7, sub-level 6, wave 1: 9 enemies
constexpr EnemySpawn kSub6Wave1[] = {
    // type, x, y, boss level
    {10,  8545, 108, 0},
    {10,  8663, 377, 0},
    {10,  8930, 196, 0},
    { 6,  9241,  90, 0},
    { 6,  9348, 288, 0},
    { 7,  9647, 240, 0},
    { 7,  9754, 108, 0},
    { 8, 10075, 158, 0},
    { 8, 10289, 228, 0},
};

// Level 7, sub-level 6, wave 2: 7 enemies
constexpr EnemySpawn kSub6Wave2[] = {
    // type, x, y, boss level
    { 6,  6706,  85, 0},
    {11,  6920, 214, 0},
    {11,  7166,  75, 0},
    {11,  7380, 230, 0},
    { 8,  7594,  85, 0},
    { 6,  7722, 269, 0},
    { 8,  7936,  90, 0},
};

// Level 7, sub-level 6, wave 3: 7 enemies
constexpr EnemySpawn kSub6Wave3[] = {
    // type, x, y, boss level
    {11,  4406,  85, 0},
    {11,  4642, 247, 0},
    {11,  4920,  98, 0},
    {11,  5230, 247, 0},
    {11,  5422,  85, 0},
    {11,  5690, 158, 0},
    {11,  6117,  98, 0},
};

// Level 7, sub-level 6, wave 4: 7 enemies
constexpr EnemySpawn kSub6Wave4[] = {
    // type, x, y, boss level
    { 9,  2000, 215, 0},
    { 9,  2032, 106, 0},
    { 6,  2299, 200, 0},
    { 6,  2299,  90, 0},
    { 7,  2877, 200, 0},
    { 7,  2877, 100, 0},
    {10,  3123, 190, 0},
};

// Level 7, sub-level 6, wave 5: 7 enemies, 2 bosses
constexpr EnemySpawn kSub6Wave5[] = {
    // type, x, y, boss level
    {10,   716, 169, 0},
    {10,  1069, 169, 0},
    {21,   500, 190, 1},  // boss
    {20,   500, 120, 1},  // boss
    {11,  1497, 106, 0},
    {11,  1733, 204, 0},
    {11,  1733, 106, 0},
};

constexpr WaveDef kSub6Waves[] = {
    {kSub6Wave1},
    {kSub6Wave2},
    {kSub6Wave3},
    {kSub6Wave4},
    {kSub6Wave5},
};

// ------------------------------------------------------------------------------------------------
// Level 7, sub-level 7

// Level 7, sub-level 7, wave 1: 9 enemies
constexpr EnemySpawn kSub7Wave1[] = {
    // type, x, y, boss level
    {10,  8545, 108, 0},
    {10,  8663, 377, 0},
    {10,  8930, 196, 0},
    { 6,  9241,  90, 0},
    { 6,  9348, 288, 0},
    { 7,  9647, 240, 0},
    { 7,  9754, 108, 0},
    { 8, 10075, 158, 0},
    { 8, 10289, 228, 0},
};

// Level 7, sub-level 7, wave 2: 7 enemies
constexpr EnemySpawn kSub7Wave2[] = {
    // type, x, y, boss level
    { 6,  6706,  85, 0},
    {11,  6920, 214, 0},
    {11,  7166,  75, 0},
    {11,  7380, 230, 0},
    { 8,  7594,  85, 0},
    { 6,  7722, 269, 0},
    { 8,  7936,  90, 0},
};

// Level 7, sub-level 7, wave 3: 7 enemies
constexpr EnemySpawn kSub7Wave3[] = {
    // type, x, y, boss level
    {11,  4406,  85, 0},
    {11,  4642, 247, 0},
    {11,  4920,  98, 0},
    {11,  5230, 247, 0},
    {11,  5422,  85, 0},
    {11,  5690, 158, 0},
    {11,  6117,  98, 0},
};

// Level 7, sub-level 7, wave 4: 7 enemies
constexpr EnemySpawn kSub7Wave4[] = {
    // type, x, y, boss level
    { 9,  2000, 215, 0},
    { 9,  2032, 106, 0},
    { 6,  2299, 200, 0},
    { 6,  2299,  90, 0},
    { 7,  2877, 200, 0},
    { 7,  2877, 100, 0},
    {10,  3123, 190, 0},
};

// Level 7, sub-level 7, wave 5: 7 enemies, 2 bosses
constexpr EnemySpawn kSub7Wave5[] = {
    // type, x, y, boss level
    {11,   716, 169, 0},
    {10,  1069, 169, 0},
    {19,   500, 190, 1},  // boss
    {10,   500, 120, 1},  // boss
    {11,  1497, 106, 0},
    {11,  1733, 204, 0},
    {11,  1733, 106, 0},
};

// Level 7, sub-level 7, wave 6: 6 enemies
constexpr EnemySpawn kSub7Wave6[] = {
    // type, x, y, boss level
    {10,  2050, 190, 0},
    {10,   -50, 190, 0},
    {11,  2050, 100, 0},
    {11,   -50, 100, 0},
    {11,  2050, 145, 0},
    {11,   -50, 145, 0},
};

// Level 7, sub-level 7, wave 7: 6 enemies
constexpr EnemySpawn kSub7Wave7[] = {
    // type, x, y, boss level
    {10,  2050, 190, 0},
    {10,   -50, 190, 0},
    {11,  2050, 100, 0},
    {11,   -50, 100, 0},
    {11,  2050, 145, 0},
    {11,   -50, 145, 0},
};

// Level 7, sub-level 7, wave 8: 6 enemies
constexpr EnemySpawn kSub7Wave8[] = {
    // type, x, y, boss level
    {10,  2050, 190, 0},
    {10,   -50, 190, 0},
    {11,  2050, 100, 0},
    {11,   -50, 100, 0},
    {11,  2050, 145, 0},
    {11,   -50, 145, 0},
};

constexpr WaveDef kSub7Waves[] = {
    {kSub7Wave1},
    {kSub7Wave2},
    {kSub7Wave3},
    {kSub7Wave4},
    {kSub7Wave5},
    {kSub7Wave6},
    {kSub7Wave7},
    {kSub7Wave8},
};

// ------------------------------------------------------------------------------------------------
// Level 7, sub-level 8

// Level 7, sub-level 8, wave 1: 9 enemies
constexpr EnemySpawn kSub8Wave1[] = {
    // type, x, y, boss level
    {10,  8545, 108, 0},
    {10,  8663, 377, 0},
    {10,  8930, 196, 0},
    { 6,  9241,  90, 0},
    { 6,  9348, 288, 0},
    { 7,  9647, 240, 0},
    { 7,  9754, 108, 0},
    { 8, 10075, 158, 0},
    { 8, 10289, 228, 0},
};

// Level 7, sub-level 8, wave 2: 7 enemies
constexpr EnemySpawn kSub8Wave2[] = {
    // type, x, y, boss level
    { 6,  6706,  85, 0},
    {11,  6920, 214, 0},
    {11,  7166,  75, 0},
    {11,  7380, 230, 0},
    { 8,  7594,  85, 0},
    { 6,  7722, 269, 0},
    { 8,  7936,  90, 0},
};

// Level 7, sub-level 8, wave 3: 7 enemies
constexpr EnemySpawn kSub8Wave3[] = {
    // type, x, y, boss level
    {11,  4406,  85, 0},
    {11,  4642, 247, 0},
    {11,  4920,  98, 0},
    {11,  5230, 247, 0},
    {11,  5422,  85, 0},
    {11,  5690, 158, 0},
    {11,  6117,  98, 0},
};

// Level 7, sub-level 8, wave 4: 7 enemies
constexpr EnemySpawn kSub8Wave4[] = {
    // type, x, y, boss level
    { 9,  2000, 215, 0},
    { 9,  2032, 106, 0},
    { 6,  2299, 200, 0},
    { 6,  2299,  90, 0},
    { 7,  2877, 200, 0},
    { 7,  2877, 100, 0},
    {10,  3123, 190, 0},
};

// Level 7, sub-level 8, wave 5: 7 enemies, 2 bosses
constexpr EnemySpawn kSub8Wave5[] = {
    // type, x, y, boss level
    {10,   716, 169, 0},
    {10,  1069, 169, 0},
    {10,   500, 190, 1},  // boss
    {12,   500, 120, 1},  // boss
    {11,  1497, 106, 0},
    {11,  1733, 204, 0},
    {11,  1733, 106, 0},
};

// Level 7, sub-level 8, wave 6: 6 enemies
constexpr EnemySpawn kSub8Wave6[] = {
    // type, x, y, boss level
    {10,  2050, 190, 0},
    {10,   -50, 190, 0},
    {11,  2050, 100, 0},
    {11,   -50, 100, 0},
    {11,  2050, 145, 0},
    {11,   -50, 145, 0},
};

// Level 7, sub-level 8, wave 7: 6 enemies
constexpr EnemySpawn kSub8Wave7[] = {
    // type, x, y, boss level
    {10,  2050, 190, 0},
    {10,   -50, 190, 0},
    {11,  2050, 100, 0},
    {11,   -50, 100, 0},
    {11,  2050, 145, 0},
    {11,   -50, 145, 0},
};

// Level 7, sub-level 8, wave 8: 6 enemies
constexpr EnemySpawn kSub8Wave8[] = {
    // type, x, y, boss level
    {10,  2050, 190, 0},
    {10,   -50, 190, 0},
    {11,  2050, 100, 0},
    {11,   -50, 100, 0},
    {11,  2050, 145, 0},
    {11,   -50, 145, 0},
};

constexpr WaveDef kSub8Waves[] = {
    {kSub8Wave1},
    {kSub8Wave2},
    {kSub8Wave3},
    {kSub8Wave4},
    {kSub8Wave5},
    {kSub8Wave6},
    {kSub8Wave7},
    {kSub8Wave8},
};

// ------------------------------------------------------------------------------------------------
// Level 7, sub-level 9

// Level 7, sub-level 9, wave 1: 9 enemies
constexpr EnemySpawn kSub9Wave1[] = {
    // type, x, y, boss level
    {10,  8545, 108, 0},
    {10,  8663, 377, 0},
    {10,  8930, 196, 0},
    { 6,  9241,  90, 0},
    { 6,  9348, 288, 0},
    { 7,  9647, 240, 0},
    { 7,  9754, 108, 0},
    { 8, 10075, 158, 0},
    { 8, 10289, 228, 0},
};

// Level 7, sub-level 9, wave 2: 7 enemies
constexpr EnemySpawn kSub9Wave2[] = {
    // type, x, y, boss level
    { 6,  6706,  85, 0},
    {11,  6920, 214, 0},
    {11,  7166,  75, 0},
    {11,  7380, 230, 0},
    { 8,  7594,  85, 0},
    { 6,  7722, 269, 0},
    { 8,  7936,  90, 0},
};

// Level 7, sub-level 9, wave 3: 7 enemies
constexpr EnemySpawn kSub9Wave3[] = {
    // type, x, y, boss level
    {11,  4406,  85, 0},
    {11,  4642, 247, 0},
    {11,  4920,  98, 0},
    {11,  5230, 247, 0},
    {11,  5422,  85, 0},
    {11,  5690, 158, 0},
    {11,  6117,  98, 0},
};

// Level 7, sub-level 9, wave 4: 7 enemies
constexpr EnemySpawn kSub9Wave4[] = {
    // type, x, y, boss level
    { 9,  2000, 215, 0},
    { 9,  2032, 106, 0},
    { 6,  2299, 200, 0},
    { 6,  2299,  90, 0},
    { 7,  2877, 200, 0},
    { 7,  2877, 100, 0},
    {10,  3123, 190, 0},
};

// Level 7, sub-level 9, wave 5: 7 enemies, 2 bosses
constexpr EnemySpawn kSub9Wave5[] = {
    // type, x, y, boss level
    {10,   716, 169, 0},
    {10,  1069, 169, 0},
    {19,   500, 190, 1},  // boss
    {12,   500, 120, 1},  // boss
    {11,  1497, 106, 0},
    {11,  1733, 204, 0},
    {11,  1733, 106, 0},
};

// Level 7, sub-level 9, wave 6: 6 enemies
constexpr EnemySpawn kSub9Wave6[] = {
    // type, x, y, boss level
    {10,  2050, 190, 0},
    {10,   -50, 190, 0},
    {11,  2050, 100, 0},
    {11,   -50, 100, 0},
    {11,  2050, 145, 0},
    {11,   -50, 145, 0},
};

// Level 7, sub-level 9, wave 7: 6 enemies
constexpr EnemySpawn kSub9Wave7[] = {
    // type, x, y, boss level
    {10,  2050, 190, 0},
    {10,   -50, 190, 0},
    {11,  2050, 100, 0},
    {11,   -50, 100, 0},
    {11,  2050, 145, 0},
    {11,   -50, 145, 0},
};

// Level 7, sub-level 9, wave 8: 6 enemies
constexpr EnemySpawn kSub9Wave8[] = {
    // type, x, y, boss level
    {10,  2050, 190, 0},
    {10,   -50, 190, 0},
    {11,  2050, 100, 0},
    {11,   -50, 100, 0},
    {11,  2050, 145, 0},
    {11,   -50, 145, 0},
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
// Level 7, sub-level 10

// Level 7, sub-level 10, wave 1: 9 enemies
constexpr EnemySpawn kSub10Wave1[] = {
    // type, x, y, boss level
    {10,  8545, 108, 0},
    {10,  8663, 377, 0},
    {10,  8930, 196, 0},
    { 6,  9241,  90, 0},
    { 6,  9348, 288, 0},
    { 7,  9647, 240, 0},
    { 7,  9754, 108, 0},
    { 8, 10075, 158, 0},
    { 8, 10289, 228, 0},
};

// Level 7, sub-level 10, wave 2: 7 enemies
constexpr EnemySpawn kSub10Wave2[] = {
    // type, x, y, boss level
    { 6,  6706,  85, 0},
    {11,  6920, 214, 0},
    {11,  7166,  75, 0},
    {11,  7380, 230, 0},
    { 8,  7594,  85, 0},
    { 6,  7722, 269, 0},
    { 8,  7936,  90, 0},
};

// Level 7, sub-level 10, wave 3: 7 enemies
constexpr EnemySpawn kSub10Wave3[] = {
    // type, x, y, boss level
    {11,  4406,  85, 0},
    {11,  4642, 247, 0},
    {11,  4920,  98, 0},
    {11,  5230, 247, 0},
    {11,  5422,  85, 0},
    {11,  5690, 158, 0},
    {11,  6117,  98, 0},
};

// Level 7, sub-level 10, wave 4: 7 enemies
constexpr EnemySpawn kSub10Wave4[] = {
    // type, x, y, boss level
    { 9,  2000, 215, 0},
    { 9,  2032, 106, 0},
    { 6,  2299, 200, 0},
    { 6,  2299,  90, 0},
    { 7,  2877, 200, 0},
    { 7,  2877, 100, 0},
    {10,  3123, 190, 0},
};

// Level 7, sub-level 10, wave 5: 7 enemies, 3 bosses
constexpr EnemySpawn kSub10Wave5[] = {
    // type, x, y, boss level
    {21,   716, 169, 1},  // boss
    {10,  1069, 169, 0},
    {19,   500, 190, 1},  // boss
    {12,   500, 120, 1},  // boss
    {11,  1497, 106, 0},
    {11,  1733, 204, 0},
    {11,  1733, 106, 0},
};

// Level 7, sub-level 10, wave 6: 6 enemies
constexpr EnemySpawn kSub10Wave6[] = {
    // type, x, y, boss level
    {10,  2050, 190, 0},
    {10,   -50, 190, 0},
    {11,  2050, 100, 0},
    {11,   -50, 100, 0},
    {11,  2050, 145, 0},
    {11,   -50, 145, 0},
};

// Level 7, sub-level 10, wave 7: 6 enemies
constexpr EnemySpawn kSub10Wave7[] = {
    // type, x, y, boss level
    {10,  2050, 190, 0},
    {10,   -50, 190, 0},
    {11,  2050, 100, 0},
    {11,   -50, 100, 0},
    {11,  2050, 145, 0},
    {11,   -50, 145, 0},
};

// Level 7, sub-level 10, wave 8: 6 enemies
constexpr EnemySpawn kSub10Wave8[] = {
    // type, x, y, boss level
    {10,  2050, 190, 0},
    {10,   -50, 190, 0},
    {11,  2050, 100, 0},
    {11,   -50, 100, 0},
    {11,  2050, 145, 0},
    {11,   -50, 145, 0},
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

constexpr LevelDef kLevel7Def{kRanges, kWalkAreas, {}, kSubLevels};

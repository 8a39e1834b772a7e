// Content of level 1: it runs left to right over 4050 points.
// Positions are half-points of the 480 x 320 layout, y up from the bottom edge; walk areas
// are points of that layout, y measured down from the top edge.
#include "LevelTables.h"

namespace {

// clang-format off

// Scroll ranges (left, right): wave n of every sub-level opens range n.
constexpr WaveRange kRanges[] = {
    {   0, 1340},  // wave 1
    {1300, 2900},  // wave 2
    {2880, 4200},  // wave 3
    {4180, 6950},  // wave 4
    {6000, 8100},  // wave 5
    {6000, 8100},  // wave 6
    {6000, 8100},  // wave 7
    {6000, 8100},  // wave 8
};

// Walkable areas (x1, x2, y1, y2).
constexpr WalkArea kWalkAreas[] = {
    {   0, 1768, 160,   310},
    {1760, 2074, 200,   310},
    {2071, 3230, 200, 267.5},
    {3225, 3580, 200,   310},
    {3573, 4050, 160,   310},
};

// ------------------------------------------------------------------------------------------------
// Level 1, sub-level 1

// Level 1, sub-level 1, wave 1: 3 enemies
constexpr EnemySpawn kSub1Wave1[] = {
    // type, x, y, boss level
    { 8,  873, 320, 0},
    { 8,  913, 210, 0},
    { 8,  893, 100, 0},
};

// Level 1, sub-level 1, wave 2: 5 enemies, 1 boss
constexpr EnemySpawn kSub1Wave2[] = {
    // type, x, y, boss level
    { 8, 1911, 320, 0},
    { 8, 2643, 320, 0},
    { 8, 2463, 210, 2},  // boss
    { 8, 2157, 100, 0},
    { 8, 2600, 100, 0},
};

constexpr WaveDef kSub1Waves[] = {
    {kSub1Wave1},
    {kSub1Wave2},
};

// ------------------------------------------------------------------------------------------------
// Level 1, sub-level 2

// Boxes of this sub-level (dropItem, x, y).
constexpr BoxSpawn kSub2Boxes[] = {
    {5, 920, 320},
};

// Level 1, sub-level 2, wave 1: 3 enemies
constexpr EnemySpawn kSub2Wave1[] = {
    // type, x, y, boss level
    { 8,  873, 320, 0},
    { 8,  913, 210, 0},
    { 8,  893, 100, 0},
};

// Level 1, sub-level 2, wave 2: 5 enemies
constexpr EnemySpawn kSub2Wave2[] = {
    // type, x, y, boss level
    { 8, 1911, 320, 0},
    { 8, 2643, 320, 0},
    { 8, 2463, 210, 0},
    { 8, 2157, 100, 0},
    { 8, 2600, 100, 0},
};

// Level 1, sub-level 2, wave 3: 4 enemies, 1 boss
constexpr EnemySpawn kSub2Wave3[] = {
    // type, x, y, boss level
    { 8, 3107, 320, 2},  // boss
    { 6, 3457, 210, 0},
    { 8, 3282, 100, 0},
    { 8, 3675, 163, 0},
};

constexpr WaveDef kSub2Waves[] = {
    {kSub2Wave1},
    {kSub2Wave2},
    {kSub2Wave3},
};

// ------------------------------------------------------------------------------------------------
// Level 1, sub-level 3

// Boxes of this sub-level (dropItem, x, y).
constexpr BoxSpawn kSub3Boxes[] = {
    {5,  920, 320},
    {6, 2460, 320},
};

// Level 1, sub-level 3, wave 1: 3 enemies
constexpr EnemySpawn kSub3Wave1[] = {
    // type, x, y, boss level
    { 8,  873, 320, 0},
    { 8,  913, 210, 0},
    { 8,  893, 100, 0},
};

// Level 1, sub-level 3, wave 2: 5 enemies
constexpr EnemySpawn kSub3Wave2[] = {
    // type, x, y, boss level
    { 8, 1911, 320, 0},
    { 8, 2643, 320, 0},
    { 8, 2463, 210, 0},
    { 8, 2157, 100, 0},
    { 8, 2600, 100, 0},
};

// Level 1, sub-level 3, wave 3: 4 enemies, 1 boss
constexpr EnemySpawn kSub3Wave3[] = {
    // type, x, y, boss level
    { 8, 3107, 320, 0},
    { 6, 3457, 210, 2},  // boss
    { 8, 3282, 100, 0},
    { 8, 3675, 163, 0},
};

constexpr WaveDef kSub3Waves[] = {
    {kSub3Wave1},
    {kSub3Wave2},
    {kSub3Wave3},
};

// ------------------------------------------------------------------------------------------------
// Level 1, sub-level 4

// Boxes of this sub-level (dropItem, x, y).
constexpr BoxSpawn kSub4Boxes[] = {
    {5,  920, 320},
    {6, 2460, 320},
    {2, 3480, 320},
};

// Level 1, sub-level 4, wave 1: 3 enemies
constexpr EnemySpawn kSub4Wave1[] = {
    // type, x, y, boss level
    { 8,  873, 320, 0},
    { 8,  913, 210, 0},
    { 8,  893, 100, 0},
};

// Level 1, sub-level 4, wave 2: 5 enemies
constexpr EnemySpawn kSub4Wave2[] = {
    // type, x, y, boss level
    { 8, 1911, 320, 0},
    { 8, 2643, 320, 0},
    { 8, 2463, 210, 0},
    { 8, 2157, 100, 0},
    { 8, 2600, 100, 0},
};

// Level 1, sub-level 4, wave 3: 4 enemies
constexpr EnemySpawn kSub4Wave3[] = {
    // type, x, y, boss level
    { 8, 3107, 320, 0},
    { 6, 3457, 210, 0},
    { 8, 3282, 100, 0},
    { 8, 3675, 163, 0},
};

// Level 1, sub-level 4, wave 4: 6 enemies, 1 boss
constexpr EnemySpawn kSub4Wave4[] = {
    // type, x, y, boss level
    { 8, 4570, 235, 0},
    { 8, 4570, 180, 0},
    { 8, 4570, 125, 0},
    { 7, 5340, 235, 2},  // boss
    { 8, 5340, 180, 0},
    { 8, 5340, 125, 0},
};

constexpr WaveDef kSub4Waves[] = {
    {kSub4Wave1},
    {kSub4Wave2},
    {kSub4Wave3},
    {kSub4Wave4},
};

// ------------------------------------------------------------------------------------------------
// Level 1, sub-level 5

// Boxes of this sub-level (dropItem, x, y).
constexpr BoxSpawn kSub5Boxes[] = {
    {5,  920, 320},
    {6, 2460, 320},
    {2, 3480, 320},
};

// Level 1, sub-level 5, wave 1: 3 enemies
constexpr EnemySpawn kSub5Wave1[] = {
    // type, x, y, boss level
    { 8,  873, 320, 0},
    { 8,  913, 210, 0},
    { 8,  893, 100, 0},
};

// Level 1, sub-level 5, wave 2: 5 enemies
constexpr EnemySpawn kSub5Wave2[] = {
    // type, x, y, boss level
    { 8, 1911, 320, 0},
    { 8, 2643, 320, 0},
    { 8, 2463, 210, 0},
    { 8, 2157, 100, 0},
    { 8, 2600, 100, 0},
};

// Level 1, sub-level 5, wave 3: 4 enemies
constexpr EnemySpawn kSub5Wave3[] = {
    // type, x, y, boss level
    { 8, 3107, 320, 0},
    { 8, 3457, 210, 0},
    { 8, 3282, 100, 0},
    { 8, 3675, 163, 0},
};

// Level 1, sub-level 5, wave 4: 12 enemies, 1 boss
constexpr EnemySpawn kSub5Wave4[] = {
    // type, x, y, boss level
    { 8, 5663, 235, 0},
    { 8, 5663, 180, 0},
    { 8, 5663, 125, 0},
    { 6, 6000, 235, 0},
    { 6, 6000, 180, 0},
    { 6, 6000, 125, 0},
    { 8, 6500, 235, 0},
    { 8, 6500, 180, 0},
    { 8, 6500, 125, 0},
    { 8, 6820, 235, 0},
    {11, 6820, 180, 2},  // boss
    { 8, 6820, 125, 0},
};

constexpr WaveDef kSub5Waves[] = {
    {kSub5Wave1},
    {kSub5Wave2},
    {kSub5Wave3},
    {kSub5Wave4},
};

// ------------------------------------------------------------------------------------------------
// Level 1, sub-level 6

// Boxes of this sub-level (dropItem, x, y).
constexpr BoxSpawn kSub6Boxes[] = {
    {5,  920, 320},
    {6, 2460, 320},
    {2, 3480, 320},
};

// Level 1, sub-level 6, wave 1: 3 enemies
constexpr EnemySpawn kSub6Wave1[] = {
    // type, x, y, boss level
    { 8,  873, 320, 0},
    { 8,  913, 210, 0},
    { 8,  893, 100, 0},
};

// Level 1, sub-level 6, wave 2: 5 enemies
constexpr EnemySpawn kSub6Wave2[] = {
    // type, x, y, boss level
    { 8, 1911, 320, 0},
    { 8, 2643, 320, 0},
    { 8, 2463, 210, 0},
    { 8, 2157, 100, 0},
    { 8, 2600, 100, 0},
};

// Level 1, sub-level 6, wave 3: 4 enemies
constexpr EnemySpawn kSub6Wave3[] = {
    // type, x, y, boss level
    { 8, 3107, 320, 0},
    { 8, 3457, 210, 0},
    { 8, 3282, 100, 0},
    { 8, 3675, 163, 0},
};

// Level 1, sub-level 6, wave 4: 15 enemies, 1 boss
constexpr EnemySpawn kSub6Wave4[] = {
    // type, x, y, boss level
    { 8, 4570, 235, 0},
    { 8, 4570, 180, 0},
    { 8, 4570, 125, 0},
    { 8, 5340, 235, 0},
    { 8, 5340, 180, 0},
    { 8, 5340, 125, 0},
    { 8, 5663, 235, 0},
    { 8, 5663, 180, 0},
    { 8, 5663, 125, 0},
    { 6, 6000, 235, 0},
    {10, 6000, 180, 1},  // boss
    { 6, 6000, 125, 0},
    { 8, 6500, 235, 0},
    { 8, 6500, 180, 0},
    { 8, 6500, 125, 0},
};

constexpr WaveDef kSub6Waves[] = {
    {kSub6Wave1},
    {kSub6Wave2},
    {kSub6Wave3},
    {kSub6Wave4},
};

// ------------------------------------------------------------------------------------------------
// Level 1, sub-level 7

// Boxes of this sub-level (dropItem, x, y).
constexpr BoxSpawn kSub7Boxes[] = {
    {5,  920, 320},
    {6, 2460, 320},
    {2, 3480, 320},
    {7, 7280, 320},
};

// Level 1, sub-level 7, wave 1: 3 enemies
constexpr EnemySpawn kSub7Wave1[] = {
    // type, x, y, boss level
    { 8,  873, 320, 0},
    { 8,  913, 210, 0},
    { 8,  893, 100, 0},
};

// Level 1, sub-level 7, wave 2: 5 enemies
constexpr EnemySpawn kSub7Wave2[] = {
    // type, x, y, boss level
    { 8, 1911, 320, 0},
    { 8, 2643, 320, 0},
    { 8, 2463, 210, 0},
    { 8, 2157, 100, 0},
    { 8, 2600, 100, 0},
};

// Level 1, sub-level 7, wave 3: 4 enemies
constexpr EnemySpawn kSub7Wave3[] = {
    // type, x, y, boss level
    { 8, 3107, 320, 0},
    { 8, 3457, 210, 0},
    { 8, 3282, 100, 0},
    { 8, 3675, 163, 0},
};

// Level 1, sub-level 7, wave 4: 18 enemies
constexpr EnemySpawn kSub7Wave4[] = {
    // type, x, y, boss level
    { 8, 4570, 235, 0},
    { 8, 4570, 180, 0},
    { 8, 4570, 125, 0},
    { 8, 5340, 235, 0},
    { 8, 5340, 180, 0},
    { 8, 5340, 125, 0},
    { 8, 5663, 235, 0},
    { 8, 5663, 180, 0},
    { 8, 5663, 125, 0},
    { 6, 6000, 235, 0},
    { 6, 6000, 180, 0},
    { 6, 6000, 125, 0},
    { 8, 6500, 235, 0},
    { 8, 6500, 180, 0},
    { 8, 6500, 125, 0},
    { 8, 6820, 235, 0},
    { 8, 6820, 180, 0},
    { 8, 6820, 125, 0},
};

// Level 1, sub-level 7, wave 5: 4 enemies, 2 bosses
constexpr EnemySpawn kSub7Wave5[] = {
    // type, x, y, boss level
    { 8, 7843, 180, 0},
    {11, 7970, 300, 2},  // boss
    { 8, 7970, 180, 0},
    { 8, 7970,  40, 2},  // boss
};

constexpr WaveDef kSub7Waves[] = {
    {kSub7Wave1},
    {kSub7Wave2},
    {kSub7Wave3},
    {kSub7Wave4},
    {kSub7Wave5},
};

// ------------------------------------------------------------------------------------------------
// Level 1, sub-level 8

// Boxes of this sub-level (dropItem, x, y).
constexpr BoxSpawn kSub8Boxes[] = {
    {5,  920, 320},
    {6, 2460, 320},
    {2, 3480, 320},
    {7, 7280, 320},
};

// Level 1, sub-level 8, wave 1: 3 enemies
constexpr EnemySpawn kSub8Wave1[] = {
    // type, x, y, boss level
    { 8,  873, 320, 0},
    { 8,  913, 210, 0},
    { 8,  893, 100, 0},
};

// Level 1, sub-level 8, wave 2: 5 enemies
constexpr EnemySpawn kSub8Wave2[] = {
    // type, x, y, boss level
    { 8, 1911, 320, 0},
    { 8, 2643, 320, 0},
    { 8, 2463, 210, 0},
    { 8, 2157, 100, 0},
    { 8, 2600, 100, 0},
};

// Level 1, sub-level 8, wave 3: 4 enemies
constexpr EnemySpawn kSub8Wave3[] = {
    // type, x, y, boss level
    { 8, 3107, 320, 0},
    { 8, 3457, 210, 0},
    { 8, 3282, 100, 0},
    { 8, 3675, 163, 0},
};

// Level 1, sub-level 8, wave 4: 18 enemies
constexpr EnemySpawn kSub8Wave4[] = {
    // type, x, y, boss level
    { 8, 4570, 235, 0},
    { 8, 4570, 180, 0},
    { 8, 4570, 125, 0},
    { 8, 5340, 235, 0},
    { 8, 5340, 180, 0},
    { 8, 5340, 125, 0},
    { 8, 5663, 235, 0},
    { 8, 5663, 180, 0},
    { 8, 5663, 125, 0},
    { 6, 6000, 235, 0},
    { 6, 6000, 180, 0},
    { 6, 6000, 125, 0},
    { 8, 6500, 235, 0},
    { 8, 6500, 180, 0},
    { 8, 6500, 125, 0},
    { 8, 6820, 235, 0},
    { 8, 6820, 180, 0},
    { 8, 6820, 125, 0},
};

// Level 1, sub-level 8, wave 5: 4 enemies, 2 bosses
constexpr EnemySpawn kSub8Wave5[] = {
    // type, x, y, boss level
    {11, 7843, 170, 2},  // boss
    {11, 7970, 300, 2},  // boss
    { 6, 7970, 170, 0},
    { 6, 7970,  40, 0},
};

// Level 1, sub-level 8, wave 6: 3 enemies
constexpr EnemySpawn kSub8Wave6[] = {
    // type, x, y, boss level
    { 6, 8200, 300, 0},
    { 6, 8230, 170, 0},
    { 8, 8240,  40, 0},
};

// Level 1, sub-level 8, wave 7: 3 enemies
constexpr EnemySpawn kSub8Wave7[] = {
    // type, x, y, boss level
    { 8, 8200, 300, 0},
    { 6, 8230, 170, 0},
    { 8, 8240,  40, 0},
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
// Level 1, sub-level 9

// Boxes of this sub-level (dropItem, x, y).
constexpr BoxSpawn kSub9Boxes[] = {
    {5,  920, 320},
    {6, 2460, 320},
    {2, 3480, 320},
    {7, 7280, 320},
};

// Level 1, sub-level 9, wave 1: 3 enemies
constexpr EnemySpawn kSub9Wave1[] = {
    // type, x, y, boss level
    { 8,  873, 320, 0},
    { 8,  913, 210, 0},
    { 8,  893, 100, 0},
};

// Level 1, sub-level 9, wave 2: 5 enemies
constexpr EnemySpawn kSub9Wave2[] = {
    // type, x, y, boss level
    { 8, 1911, 320, 0},
    { 8, 2643, 320, 0},
    { 8, 2463, 210, 0},
    { 8, 2157, 100, 0},
    { 8, 2600, 100, 0},
};

// Level 1, sub-level 9, wave 3: 4 enemies
constexpr EnemySpawn kSub9Wave3[] = {
    // type, x, y, boss level
    { 8, 3107, 320, 0},
    { 8, 3457, 210, 0},
    { 8, 3282, 100, 0},
    { 8, 3675, 163, 0},
};

// Level 1, sub-level 9, wave 4: 18 enemies
constexpr EnemySpawn kSub9Wave4[] = {
    // type, x, y, boss level
    { 8, 4570, 235, 0},
    { 8, 4570, 180, 0},
    { 8, 4570, 125, 0},
    { 8, 5340, 235, 0},
    { 8, 5340, 180, 0},
    { 8, 5340, 125, 0},
    { 8, 5663, 235, 0},
    { 8, 5663, 180, 0},
    { 8, 5663, 125, 0},
    { 6, 6000, 235, 0},
    { 6, 6000, 180, 0},
    { 6, 6000, 125, 0},
    { 8, 6500, 235, 0},
    { 8, 6500, 180, 0},
    { 8, 6500, 125, 0},
    { 8, 6820, 235, 0},
    { 8, 6820, 180, 0},
    { 8, 6820, 125, 0},
};

// Level 1, sub-level 9, wave 5: 4 enemies, 2 bosses
constexpr EnemySpawn kSub9Wave5[] = {
    // type, x, y, boss level
    {11, 7843, 170, 0},
    {11, 7970, 300, 0},
    {10, 7970, 170, 1},  // boss
    { 7, 7970,  40, 2},  // boss
};

// Level 1, sub-level 9, wave 6: 3 enemies
constexpr EnemySpawn kSub9Wave6[] = {
    // type, x, y, boss level
    { 6, 8200, 300, 0},
    { 6, 8230, 170, 0},
    { 8, 8240,  40, 0},
};

// Level 1, sub-level 9, wave 7: 3 enemies
constexpr EnemySpawn kSub9Wave7[] = {
    // type, x, y, boss level
    { 8, 8200, 300, 0},
    { 6, 8230, 170, 0},
    { 8, 8240,  40, 0},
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
// Level 1, sub-level 10

// Boxes of this sub-level (dropItem, x, y).
constexpr BoxSpawn kSub10Boxes[] = {
    {5,  920, 320},
    {6, 2460, 320},
    {2, 3480, 320},
    {7, 7280, 320},
    {4, 7500, 320},
};

// Level 1, sub-level 10, wave 1: 3 enemies
constexpr EnemySpawn kSub10Wave1[] = {
    // type, x, y, boss level
    { 8,  873, 320, 0},
    { 8,  913, 210, 0},
    { 8,  893, 100, 0},
};

// Level 1, sub-level 10, wave 2: 5 enemies
constexpr EnemySpawn kSub10Wave2[] = {
    // type, x, y, boss level
    { 8, 1911, 320, 0},
    { 8, 2643, 320, 0},
    { 8, 2463, 210, 0},
    { 8, 2157, 100, 0},
    { 8, 2600, 100, 0},
};

// Level 1, sub-level 10, wave 3: 4 enemies
constexpr EnemySpawn kSub10Wave3[] = {
    // type, x, y, boss level
    { 8, 3107, 320, 0},
    { 8, 3457, 210, 0},
    { 8, 3282, 100, 0},
    { 8, 3675, 163, 0},
};

// Level 1, sub-level 10, wave 4: 18 enemies
constexpr EnemySpawn kSub10Wave4[] = {
    // type, x, y, boss level
    { 8, 4570, 235, 0},
    { 8, 4570, 180, 0},
    { 8, 4570, 125, 0},
    { 8, 5340, 235, 0},
    { 8, 5340, 180, 0},
    { 8, 5340, 125, 0},
    { 8, 5663, 235, 0},
    { 8, 5663, 180, 0},
    { 8, 5663, 125, 0},
    { 6, 6000, 235, 0},
    { 6, 6000, 180, 0},
    { 6, 6000, 125, 0},
    { 8, 6500, 235, 0},
    { 8, 6500, 180, 0},
    { 8, 6500, 125, 0},
    { 8, 6820, 235, 0},
    { 8, 6820, 180, 0},
    { 8, 6820, 125, 0},
};

// Level 1, sub-level 10, wave 5: 4 enemies, 2 bosses
constexpr EnemySpawn kSub10Wave5[] = {
    // type, x, y, boss level
    {13, 7843, 170, 1},  // boss
    {11, 7970, 300, 2},  // boss
    { 6, 7970, 170, 0},
    {11, 7970,  40, 0},
};

// Level 1, sub-level 10, wave 6: 3 enemies
constexpr EnemySpawn kSub10Wave6[] = {
    // type, x, y, boss level
    { 6, 8200, 300, 0},
    { 6, 8230, 170, 0},
    { 8, 8240,  40, 0},
};

// Level 1, sub-level 10, wave 7: 3 enemies
constexpr EnemySpawn kSub10Wave7[] = {
    // type, x, y, boss level
    { 8, 8200, 300, 0},
    { 6, 8230, 170, 0},
    { 8, 8240,  40, 0},
};

// Level 1, sub-level 10, wave 8: 3 enemies
constexpr EnemySpawn kSub10Wave8[] = {
    // type, x, y, boss level
    { 8, 8200, 300, 0},
    { 8, 8230, 170, 0},
    { 8, 8240,  40, 0},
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
    {kSub2Boxes, kSub2Waves},  // sub-level 2
    {kSub3Boxes, kSub3Waves},  // sub-level 3
    {kSub4Boxes, kSub4Waves},  // sub-level 4
    {kSub5Boxes, kSub5Waves},  // sub-level 5
    {kSub6Boxes, kSub6Waves},  // sub-level 6
    {kSub7Boxes, kSub7Waves},  // sub-level 7
    {kSub8Boxes, kSub8Waves},  // sub-level 8
    {kSub9Boxes, kSub9Waves},  // sub-level 9
    {kSub10Boxes, kSub10Waves},  // sub-level 10
};

// clang-format on

} // namespace

constexpr LevelDef kLevel1Def{kRanges, kWalkAreas, {}, kSubLevels};

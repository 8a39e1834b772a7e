#pragma once
#include <cstdint>
#include "TableView.h"

// The records the level content is written in. Positions and ranges are half-points of the
// 480 x 320 layout (y up from the bottom edge), so that they stay whole numbers; walk areas are
// points of that layout with y measured down from the top edge.

// The camera stretch that one wave opens.
struct WaveRange {
    int32_t left;
    int32_t right;
};

// One enemy of a wave: actor type 6..21, where it stands, and 0 or its boss level.
struct EnemySpawn {
    int32_t type;
    int32_t x;
    int32_t y;
    int32_t bossLevel;
};

// A rectangle of the level in which heroes may stand.
struct WalkArea {
    double x1;
    double x2;
    double y1;
    double y2;
};

// A breakable box and the item it reveals (0 for none).
struct BoxSpawn {
    int32_t dropItem;
    int32_t x;
    int32_t y;
};

// The enemies released together as one wave; its length is the wave's size.
struct WaveDef {
    TableView<EnemySpawn> spawns;
};

// One sub-level: its own boxes and its waves in order.
struct SubLevelDef {
    TableView<BoxSpawn> boxes;
    TableView<WaveDef> waves;
};

// One level: its scroll ranges (wave 1 first), walkable areas, level-wide boxes and ten sub-levels.
struct LevelDef {
    TableView<WaveRange> ranges;
    TableView<WalkArea> walkAreas;
    TableView<BoxSpawn> boxes;
    TableView<SubLevelDef> subLevels;
};

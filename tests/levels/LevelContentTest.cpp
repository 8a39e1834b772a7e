// Checks the compiled-in level content against the counts and rules the level design states,
// counting from the tables themselves.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "LevelRecords.h"

namespace {

// Expected figures for one level: its number of ranges, then its wave count and enemy-row count
// for each sub-level, with sub-level s at index s - 1.
struct LevelCounts {
    int level;
    std::size_t ranges;
    std::array<std::size_t, 10> waves;
    std::array<std::size_t, 10> enemies;
};

// One entry for each of the seven levels. In every row the largest wave count equals the range
// count. For example, level 1 peaks at 8 waves and has 8 ranges, and level 5 peaks at 9 and has 9.
// The enemy arrays over all levels add up to the 2043 rows counted in BossLevelsOverAllRows (258 +
// 326 + 296 + 140 + 315 + 280 + 428).
const LevelCounts kCounts[] = {
    {1, 8, {2, 3, 3, 4, 4, 4, 5, 7, 7, 8}, {8, 12, 12, 18, 24, 27, 34, 40, 40, 43}},
    {2, 8, {3, 3, 4, 4, 5, 5, 5, 6, 8, 8}, {21, 21, 26, 26, 34, 34, 34, 38, 46, 46}},
    {3, 7, {3, 3, 4, 4, 4, 7, 7, 7, 7, 7}, {18, 18, 25, 25, 25, 37, 37, 37, 37, 37}},
    {4, 4, {3, 3, 3, 3, 3, 4, 4, 4, 4, 4}, {12, 12, 12, 12, 12, 16, 16, 16, 16, 16}},
    {5, 9, {3, 3, 3, 4, 4, 5, 5, 6, 9, 9}, {19, 19, 19, 24, 24, 30, 30, 38, 56, 56}},
    {6, 4, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, {28, 28, 28, 28, 28, 28, 28, 28, 28, 28}},
    {7, 8, {4, 4, 5, 5, 5, 5, 8, 8, 8, 8}, {30, 30, 37, 37, 37, 37, 55, 55, 55, 55}},
};

// Counts enemy rows by summing spawn-table sizes over every wave. For example, waves of 3 and 5
// spawns give 8. A sub-level with no waves gives 0.
std::size_t rowCount(const SubLevelDef& sub)
{
    std::size_t n = 0;
    for (const WaveDef& wave : sub.waves) {
        n += wave.spawns.size();
    }
    return n;
}

// Counts the spawns whose bossLevel is above zero. A zero or negative bossLevel counts as an
// ordinary enemy.
std::size_t bossCount(const WaveDef& wave)
{
    std::size_t n = 0;
    for (const EnemySpawn& spawn : wave.spawns) {
        n += spawn.bossLevel > 0 ? 1 : 0;
    }
    return n;
}

} // namespace

// Levels are numbered 1 to 7 and sub-levels 1 to 10, both counted from one. Outside those ranges,
// and for any sub-level of a missing level, the lookups return null.
TEST(LevelContent, OnlyLevelsOneToSevenAndSubLevelsOneToTenExist)
{
    EXPECT_EQ(LevelRecords::levelDef(0), nullptr);
    EXPECT_EQ(LevelRecords::levelDef(8), nullptr);
    EXPECT_EQ(LevelRecords::levelDef(-1), nullptr);
    for (int level = 1; level <= 7; ++level) {
        // ASSERT rather than EXPECT, because the next line dereferences the result.
        ASSERT_NE(LevelRecords::levelDef(level), nullptr);
        EXPECT_EQ(LevelRecords::levelDef(level)->subLevels.size(), 10u);
        EXPECT_EQ(LevelRecords::subLevelDef(level, 0), nullptr);
        EXPECT_EQ(LevelRecords::subLevelDef(level, 11), nullptr);
        // Sub-level numbers are one-based, so sub-level 3 must be the address of element 2 in the
        // level's own table, not a separate object.
        EXPECT_EQ(LevelRecords::subLevelDef(level, 3), &LevelRecords::levelDef(level)->subLevels[2]);
    }
    EXPECT_EQ(LevelRecords::subLevelDef(8, 1), nullptr);
}

TEST(LevelContent, WavesEnemiesAndRangesPerSubLevel)
{
    for (const LevelCounts& expected : kCounts) {
        SCOPED_TRACE(testing::Message() << "level " << expected.level);
        const LevelDef& level = *LevelRecords::levelDef(expected.level);
        EXPECT_EQ(level.ranges.size(), expected.ranges);
        std::size_t longest = 0;
        // s is one-based to match subLevelDef, so the expected arrays are read at s - 1.
        for (int s = 1; s <= 10; ++s) {
            SCOPED_TRACE(testing::Message() << "sub-level " << s);
            const SubLevelDef& sub = *LevelRecords::subLevelDef(expected.level, s);
            EXPECT_EQ(sub.waves.size(), expected.waves[s - 1]);
            EXPECT_EQ(rowCount(sub), expected.enemies[s - 1]);
            // Tracks the most waves in any sub-level of this level, for the range check after the
            // loop.
            longest = std::max(longest, sub.waves.size());
            for (const WaveDef& wave : sub.waves) {
                // An empty wave would contribute nothing to rowCount, so this separate check is
                // needed to catch one.
                EXPECT_FALSE(wave.spawns.empty());
            }
        }
        // A level has exactly as many ranges as its longest sub-level has waves.
        EXPECT_EQ(level.ranges.size(), longest);
    }
}

// Walks every row of all 70 sub-levels and tallies them by bossLevel. It also records which
// (level, sub-level) pairs contain a level-3 boss.
TEST(LevelContent, BossLevelsOverAllRows)
{
    std::size_t rows = 0;
    // An ordered map, so begin() and rbegin() give the lowest and highest bossLevel seen.
    std::map<int, std::size_t> byBossLevel;
    std::set<std::pair<int, int>> withBossLevel3;
    for (int level = 1; level <= 7; ++level) {
        for (int s = 1; s <= 10; ++s) {
            for (const WaveDef& wave : LevelRecords::subLevelDef(level, s)->waves) {
                for (const EnemySpawn& spawn : wave.spawns) {
                    ++rows;
                    // operator[] starts a new key at zero, so the first row of each boss level
                    // creates its entry.
                    ++byBossLevel[spawn.bossLevel];
                    if (spawn.bossLevel == 3) {
                        withBossLevel3.insert({level, s});
                    }
                }
            }
        }
    }
    EXPECT_EQ(rows, 2043u);
    // 87 + 44 + 3 = 134 boss rows. Since 0 must be the lowest key and 3 the highest, the remaining
    // 1909 rows have bossLevel 0.
    EXPECT_EQ(byBossLevel[1], 87u);
    EXPECT_EQ(byBossLevel[2], 44u);
    EXPECT_EQ(byBossLevel[3], 3u);
    EXPECT_EQ(byBossLevel.rbegin()->first, 3) << "no boss level above 3";
    EXPECT_EQ(byBossLevel.begin()->first, 0) << "no negative boss level";
    // A set of pairs, so the three level-3 rows collapse to the single entry (3, 8).
    EXPECT_EQ(withBossLevel3, (std::set<std::pair<int, int>>{{3, 8}}));
    // Level 3 sub-level 8 keeps its three level-3 bosses in wave 4.
    const WaveDef& wave4 = LevelRecords::subLevelDef(3, 8)->waves[3];
    // Wave index 3 is wave 4. All three level-3 rows of that sub-level must fall in this one wave.
    std::size_t level3Bosses = 0;
    for (const EnemySpawn& spawn : wave4.spawns) {
        level3Bosses += spawn.bossLevel == 3 ? 1 : 0;
    }
    EXPECT_EQ(level3Bosses, 3u);
}

// Every sub-level has one boss wave holding one to three bosses; waves after it only where it opens
// the level's last range (they are reinforcements that share that range).
TEST(LevelContent, EachSubLevelHasOneBossWaveAndThreeBossesOnlyWhereDesigned)
{
    // Sub-levels whose boss wave holds three boss rows of any boss level. This is separate from
    // bossLevel 3, which appears only at (3, 8).
    const std::set<std::pair<int, int>> threeBosses = {{3, 8}, {4, 9}, {4, 10}, {6, 4}, {6, 5}, {7, 3}, {7, 10}};
    std::set<std::pair<int, int>> foundThree;
    for (int level = 1; level <= 7; ++level) {
        const LevelDef& def = *LevelRecords::levelDef(level);
        for (int s = 1; s <= 10; ++s) {
            SCOPED_TRACE(testing::Message() << "level " << level << " sub-level " << s);
            const SubLevelDef& sub = *LevelRecords::subLevelDef(level, s);
            std::vector<std::size_t> bossWaves;
            std::size_t bosses = 0;
            for (std::size_t w = 0; w < sub.waves.size(); ++w) {
                // Records every wave with at least one boss, so a second boss wave shows up in
                // bossWaves.size() instead of being hidden.
                std::size_t n = bossCount(sub.waves[w]);
                if (n > 0) {
                    bossWaves.push_back(w);
                    // Overwritten for each boss wave. Once the assert below confirms there is
                    // exactly one, this holds that wave's boss count.
                    bosses = n;
                }
            }
            // ASSERT, because front() below needs at least one entry.
            ASSERT_EQ(bossWaves.size(), 1u);
            EXPECT_GE(bosses, 1u);
            EXPECT_LE(bosses, 3u);
            if (bosses == 3) {
                foundThree.insert({level, s});
            }
            const std::size_t bossWave = bossWaves.front();
            // Only checked when waves follow the boss wave. Ranges are indexed by wave, so the
            // boss wave's range must have the same bounds as the level's last range.
            if (bossWave + 1 < sub.waves.size()) {
                const WaveRange& opened = def.ranges[bossWave];
                const WaveRange& last = def.ranges[def.ranges.size() - 1];
                EXPECT_EQ(opened.left, last.left);
                EXPECT_EQ(opened.right, last.right);
            }
        }
    }
    EXPECT_EQ(foundThree, threeBosses);
}

// Structural rules for every level: non-empty ranges and walk areas, walk-area edges on a
// half-point grid, no sub-level with more waves than ranges, and enemy types from 6 to 21.
TEST(LevelContent, RecordsKeepTheirInvariants)
{
    for (int level = 1; level <= 7; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        const LevelDef& def = *LevelRecords::levelDef(level);
        for (const WaveRange& range : def.ranges) {
            EXPECT_LT(range.left, range.right);
        }
        for (const WalkArea& area : def.walkAreas) {
            EXPECT_LT(area.x1, area.x2);
            EXPECT_LT(area.y1, area.y2);
            for (double v : {area.x1, area.x2, area.y1, area.y2}) {
                // Doubling a half-point value gives a whole number that survives truncation to
                // long. For example, 12.5 becomes 25 and passes, while 12.25 becomes 24.5,
                // truncates to 24, and fails.
                EXPECT_EQ(v * 2.0, static_cast<double>(static_cast<long>(v * 2.0))) << v;
            }
        }
        for (int s = 1; s <= 10; ++s) {
            const SubLevelDef& sub = *LevelRecords::subLevelDef(level, s);
            // Other tests index def.ranges by wave number, so this bound keeps those lookups
            // inside the table.
            EXPECT_LE(sub.waves.size(), def.ranges.size());
            for (const WaveDef& wave : sub.waves) {
                for (const EnemySpawn& spawn : wave.spawns) {
                    EXPECT_GE(spawn.type, 6);
                    EXPECT_LE(spawn.type, 21);
                }
            }
        }
    }
}

// Spawn heights lie within the walkable band of their level (counted in half-points from the
// bottom), except the two rows designed to stand just beyond it.
TEST(LevelContent, SpawnHeightsLieWithinTheWalkableBand)
{
    std::set<std::pair<int, int>> beyond;
    for (int level = 1; level <= 7; ++level) {
        const LevelDef& def = *LevelRecords::levelDef(level);
        // Sentinels, so that the first walk area sets both bounds.
        double low = 1e9;
        double high = -1e9;
        for (const WalkArea& area : def.walkAreas) {
            // Converts walk-area edges measured from the top into half-points from the bottom, 2 ×
            // (320 − y). For example, an area with y1 = 100 and y2 = 200 gives a band from 240 to
            // 440. The larger y2 becomes the lower bound.
            low = std::min(low, 2.0 * (320.0 - area.y2));
            high = std::max(high, 2.0 * (320.0 - area.y1));
        }
        for (int s = 1; s <= 10; ++s) {
            for (const WaveDef& wave : LevelRecords::subLevelDef(level, s)->waves) {
                for (const EnemySpawn& spawn : wave.spawns) {
                    if (spawn.y < low || spawn.y > high) {
                        // Stored as (level, y), so several rows at the same height count once.
                        beyond.insert({level, spawn.y});
                    }
                }
            }
        }
    }
    EXPECT_EQ(beyond, (std::set<std::pair<int, int>>{{2, 322}, {6, 223}}));
}

// Waves up to the boss wave open a new stretch: they stand inside their range and, from wave 2 on,
// wholly past the previous range in the level's direction. Reinforcements after the boss wave stand
// outside their range and walk in from off screen.
TEST(LevelContent, OpeningWavesStandAheadAndReinforcementsOffScreen)
{
    for (int level = 1; level <= 7; ++level) {
        const LevelDef& def = *LevelRecords::levelDef(level);
        // Level 7 is the only level played right to left, which reverses the "ahead of the
        // previous range" check.
        const bool rightToLeft = level == 7;
        for (int s = 1; s <= 10; ++s) {
            const SubLevelDef& sub = *LevelRecords::subLevelDef(level, s);
            // If several waves held bosses, the last one would win. The earlier test ensures there
            // is exactly one.
            std::size_t bossWave = 0;
            for (std::size_t w = 0; w < sub.waves.size(); ++w) {
                if (bossCount(sub.waves[w]) > 0) {
                    bossWave = w;
                }
            }
            for (std::size_t w = 0; w < sub.waves.size(); ++w) {
                SCOPED_TRACE(testing::Message() << "level " << level << " sub-level " << s << " wave " << w + 1);
                const WaveRange& range = def.ranges[w];
                for (const EnemySpawn& spawn : sub.waves[w].spawns) {
                    // Both range ends are inclusive.
                    const bool inside = spawn.x >= range.left && spawn.x <= range.right;
                    // A wave after the boss wave is a reinforcement: it must start outside its
                    // range, and the previous-range check is skipped for it.
                    if (w > bossWave) {
                        EXPECT_FALSE(inside) << spawn.x;
                        continue;
                    }
                    EXPECT_TRUE(inside) << spawn.x;
                    // Wave 1 has no previous range to be past.
                    if (w > 0) {
                        const WaveRange& previous = def.ranges[w - 1];
                        if (rightToLeft) {
                            EXPECT_LT(spawn.x, previous.left);
                        } else {
                            EXPECT_GT(spawn.x, previous.right);
                        }
                    }
                }
            }
        }
    }
}

// Wave n stands at the same positions in every sub-level that has it; only level 1's waves 4 and 5
// have several position lists.
TEST(LevelContent, WavePositionsAreSharedAcrossSubLevels)
{
    for (int level = 1; level <= 7; ++level) {
        // Keyed by zero-based wave index. Each position list keeps row order, so the same points
        // in a different order count as a separate layout.
        std::map<std::size_t, std::set<std::vector<std::pair<int, int>>>> layouts;
        for (int s = 1; s <= 10; ++s) {
            const SubLevelDef& sub = *LevelRecords::subLevelDef(level, s);
            for (std::size_t w = 0; w < sub.waves.size(); ++w) {
                std::vector<std::pair<int, int>> positions;
                for (const EnemySpawn& spawn : sub.waves[w].spawns) {
                    positions.push_back({spawn.x, spawn.y});
                }
                layouts[w].insert(positions);
            }
        }
        for (const auto& [wave, lists] : layouts) {
            // Indices 3 and 4 are waves 4 and 5.
            const bool several = level == 1 && (wave == 3 || wave == 4);
            EXPECT_EQ(lists.size() > 1, several) << "level " << level << " wave " << wave + 1;
        }
        // Level 1 wave 4 has four layouts (sub-levels 4, 5, 6 and 7-10), wave 5 two.
        if (level == 1) {
            EXPECT_EQ(layouts[3].size(), 4u);
            EXPECT_EQ(layouts[4].size(), 2u);
        }
    }
}

TEST(LevelContent, BoxesBelongToTheRightLevels)
{
    // Boxes placed at level scope, indexed by level − 1.
    const std::size_t levelBoxes[] = {0, 4, 2, 0, 5, 2, 0};
    for (int level = 1; level <= 7; ++level) {
        EXPECT_EQ(LevelRecords::levelDef(level)->boxes.size(), levelBoxes[level - 1]) << "level " << level;
        for (int s = 1; s <= 10; ++s) {
            // Only level 1 places boxes per sub-level.
            if (level != 1) {
                EXPECT_TRUE(LevelRecords::subLevelDef(level, s)->boxes.empty());
            }
        }
    }
    // Level 1: each sub-level repeats the boxes of the one before and adds at most one.
    const std::size_t subBoxes[] = {0, 1, 2, 3, 3, 3, 4, 4, 4, 5};
    // Sub-level box counts never drop and grow by at most one each step: 0, 1, 2, 3, 3, 3, 4, 4,
    // 4, 5.
    for (int s = 1; s <= 10; ++s) {
        const TableView<BoxSpawn>& boxes = LevelRecords::subLevelDef(1, s)->boxes;
        // ASSERT, because the prefix comparison below indexes into boxes.
        ASSERT_EQ(boxes.size(), subBoxes[s - 1]) << "sub-level " << s;
        if (s > 1) {
            const TableView<BoxSpawn>& before = LevelRecords::subLevelDef(1, s - 1)->boxes;
            // Every earlier box must reappear at the same index with the same drop and position.
            for (std::size_t i = 0; i < before.size(); ++i) {
                EXPECT_EQ(boxes[i].dropItem, before[i].dropItem);
                EXPECT_EQ(boxes[i].x, before[i].x);
                EXPECT_EQ(boxes[i].y, before[i].y);
            }
        }
    }
    // Index 4 is the fifth box, which only sub-level 10 has.
    const BoxSpawn& last = LevelRecords::subLevelDef(1, 10)->boxes[4];
    EXPECT_EQ(last.dropItem, 4);
    EXPECT_EQ(last.x, 7500);
    EXPECT_EQ(last.y, 320);
}

// Single rows the design calls out, as a table: level, sub-level, wave, row, and the record.
TEST(LevelContent, NotableRows)
{
    // wave is one-based like the design, while row is a zero-based index into that wave's spawns.
    struct Row {
        int level, subLevel, wave;
        std::size_t row;
        EnemySpawn spawn;
    };
    // Each EnemySpawn is listed as type, x, y, bossLevel.
    const Row rows[] = {
        {1, 1, 2, 2, {8, 2463, 210, 2}},  // the smallest battle's boss
        {6, 1, 1, 3, {11, 800, 223, 2}},  // level 6 sub-level 1 has two bosses in wave 1...
        {6, 1, 1, 9, {10, 1050, 130, 1}}, // ...where sub-levels 3, 7 and 9 have theirs
        {6, 3, 1, 9, {15, 1050, 130, 1}},  {6, 7, 1, 3, {11, 800, 223, 2}},   {6, 9, 1, 9, {20, 1050, 130, 1}},
        {2, 4, 2, 3, {8, 2354, 210, 0}},                                      // two rows at one point
        {2, 4, 2, 4, {8, 2354, 210, 0}},   {4, 10, 4, 0, {11, 1186, 100, 0}}, // two enemies spawn at each of two points
        {4, 10, 4, 2, {11, 1186, 100, 0}}, {4, 6, 4, 1, {9, -50, 170, 0}},    {4, 6, 4, 3, {9, -50, 170, 0}},
        {7, 1, 1, 0, {10, 8545, 108, 0}}, // the right-to-left level starts at its right end
        {7, 10, 5, 0, {21, 716, 169, 1}},  {5, 10, 9, 5, {6, 9950, 80, 0}}, // the last row of a largest battle
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "level " << r.level << " sub-level " << r.subLevel << " wave " << r.wave
                                        << " row " << r.row);
        const SubLevelDef& sub = *LevelRecords::subLevelDef(r.level, r.subLevel);
        // wave is one-based, so it may equal the wave count, and the spawns are read at wave - 1
        // below.
        ASSERT_LE(static_cast<std::size_t>(r.wave), sub.waves.size());
        const TableView<EnemySpawn>& spawns = sub.waves[r.wave - 1].spawns;
        // ASSERT before indexing, so that a short wave reports a failure instead of being read
        // past its end.
        ASSERT_LT(r.row, spawns.size());
        const EnemySpawn& got = spawns[r.row];
        EXPECT_EQ(got.type, r.spawn.type);
        EXPECT_EQ(got.x, r.spawn.x);
        EXPECT_EQ(got.y, r.spawn.y);
        EXPECT_EQ(got.bossLevel, r.spawn.bossLevel);
    }
}

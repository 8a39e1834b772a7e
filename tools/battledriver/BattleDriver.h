#pragma once
// Plays battles of the real game from the command line: headless on a fake clock as fast as the
// machine allows, or in a window for a person with the keyboard.
#include <cstddef>
#include <string>
#include <vector>

#include "AutoPilot.h"

class GameLayer;
namespace cocos2d {
class CCObject;
}

// What the command line asked for.
struct DriverOptions {
    // Sub-levels to play, in order, as (level, sub-level) pairs.
    std::vector<std::pair<int, int>> battles;
    int heroId = 1;
    int partnerId = 0;
    unsigned seed = 1;
    bool strong = false;
    // A battle that ends with waves not released fails the run.
    bool requireAllWaves = false;
    // Each battle is played this many times in a row (the memory check compares the first with
    // the last).
    int repeat = 1;
    // Battle frames before a battle counts as not decided.
    int tickCap = 36000;
    std::string screenshotDir;
    int screenshotEvery = 0;
    bool windowed = false;
    // In a window: the hero plays by itself instead of answering the keyboard.
    bool autoPlayWindowed = false;
    int frameWidth = 1136;
    int frameHeight = 640;
    // Empty: a fresh temporary directory, removed at the end.
    std::string dataDir;
    std::string resourcesDir;
    // Percent the heap in use after the last battle may exceed that after the first; negative: no
    // check.
    double maxHeapGrowth = -1.0;
    // Print each battle's trace: one hash of every actor's type, position, action and hit points
    // on every tick, so two builds can be shown to play alike.
    bool trace = false;
    // A golden table (see GoldenTable.h): every battle played must be in it and play as it says.
    std::string goldenFile;
    bool help = false;
};

// Parses "3", "1-7" or "1,4,7" (and mixes) into numbers within [low, high]; false on anything else.
bool parseNumberList(const std::string& text, int low, int high, std::vector<int>& out);

// Fills options from argv; on a bad option returns false with a one-line reason in error.
bool parseDriverOptions(int argc, const char* const argv[], DriverOptions& options, std::string& error);
std::string driverUsage(const char* program);

// How one battle went.
struct BattleOutcome {
    int level = 0;
    int subLevel = 0;
    // "won", "lost" or "timeout"; "stopped" for a battle cut short (the window closed, or a
    // quit signal), which has no result.
    std::string result;
    // Battle frames from the start to the moment the battle was decided (last boss fallen, main
    // hero fallen, or the cap).
    int ticks = 0;
    int wavesReleased = 0;
    int waves = 0;
    int kills = 0;
    int bossesFelled = 0;
    int bosses = 0;
    int score = 0;
    // Bytes of heap in use once the battle has been left and its scene replaced.
    std::size_t heapAfter = 0;
    // FNV-1a over every tick's actors (type, position, action, hit points) in the battle's own order.
    unsigned long long trace = 0;
};

// Bytes the process has allocated and not freed: the sanitizer allocator's count under
// AddressSanitizer, the C library's otherwise.
std::size_t heapInUse();

// Runs every battle of the options and prints a table line per battle to stdout. Returns the exit
// code: 0 when every battle ran (and, with strong, was won) and the heap check held; 1 otherwise,
// and when a quit request (a signal) stopped the run.
int runBattles(const DriverOptions& options, const std::string& executableDir,
               std::vector<BattleOutcome>* outcomes = nullptr);

// Raises every hero's level and stats, and the team's level, to the strong team's (enough for
// sub-level 10 of level 7 with room to spare) and saves them.
void makeTeamStrong();

// Starts a battle as the hero choice does (RoleLayer::startBattle), leaving the screen that is up;
// returns the battle's layer.
GameLayer* startChosenBattle(int level, int subLevel, int heroId, int partnerId);

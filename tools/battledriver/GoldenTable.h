#pragma once
// The golden table of seeded battles: how each battle ended, when, and the hash of its whole
// trace, as recorded before a change. A battle that plays otherwise than its line says has moved.
#include <map>
#include <string>

struct BattleOutcome;

// One line of the table, as "1-4 hero 1 partner 0 seed 1 strong: won 2313 ff939d8b575c4dcf".
struct GoldenBattle {
    std::string result;
    int ticks = 0;
    unsigned long long trace = 0;
};

class GoldenTable {
public:
    // Reads the table; on a missing, unreadable or malformed file returns false with the reason.
    bool load(const std::string& path, std::string& error);

    // The key a battle has in the table: what decides how it plays besides the code.
    static std::string key(int level, int subLevel, int heroId, int partnerId, unsigned seed, bool strong);
    // The line that records the outcome, to paste into the table when a change moves it on purpose.
    static std::string line(const std::string& key, const BattleOutcome& outcome);

    // Empty when the outcome is the one the table holds; otherwise one line saying what moved.
    std::string check(const std::string& key, const BattleOutcome& outcome) const;

private:
    std::string m_path;
    std::map<std::string, GoldenBattle> m_battles;
};

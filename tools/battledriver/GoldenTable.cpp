/*
 * Loads a golden table into a map from battle key to the expected result, tick count and trace
 * hash, then compares each played battle's outcome with its entry. key builds the lookup string
 * and line formats an outcome in the same form load reads, so printed lines can be pasted back.
 * check uses the map and path that load filled.
 */
#include "GoldenTable.h"

#include <cstdio>
#include <sstream>

#include "BattleDriver.h"
#include "DurableFile.h"

using cocos2d::DurableFile;

namespace {

// Far more than a table of every battle the driver can play.
constexpr size_t kMaxTableBytes = 16 << 20;

// The hash is zero-padded to 16 lowercase hex digits, the exact form load accepts.
std::string describe(const std::string& result, int ticks, unsigned long long trace)
{
    char text[96];
    std::snprintf(text, sizeof text, "%s %d %016llx", result.c_str(), ticks, trace);
    return text;
}

} // namespace

bool GoldenTable::load(const std::string& path, std::string& error)
{
    m_path = path;
    m_battles.clear();
    // Read as a regular file: a folder named here would read as an empty table.
    std::string contents, reason;
    // Only an over-size table gets a fixed message; any other failure carries DurableFile's own
    // reason.
    const DurableFile::ReadResult read = DurableFile::read(path, kMaxTableBytes, contents, reason);
    if (read != DurableFile::ReadResult::Ok) {
        error = "cannot read the golden table " + path + ": " +
                (read == DurableFile::ReadResult::TooLarge ? "larger than 16 MiB" : reason);
        return false;
    }
    std::istringstream in(contents);
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        // Blank lines and lines whose first non-blank character is # are skipped.
        const std::size_t start = text.find_first_not_of(" \t");
        if (start == std::string::npos || text[start] == '#')
            continue;
        const std::size_t colon = text.find(':');
        GoldenBattle battle;
        std::string hash;
        // A line with no colon parses empty fields and so fails as malformed.
        std::istringstream fields(colon == std::string::npos ? std::string() : text.substr(colon + 1));
        // Fields after the hash are ignored. The hash check means stoull only ever sees 16
        // lowercase hex digits, which always fit in 64 bits.
        if (!(fields >> battle.result >> battle.ticks >> hash) || hash.size() != 16 ||
            hash.find_first_not_of("0123456789abcdef") != std::string::npos) {
            error = path + ":" + std::to_string(number) + ": not a golden battle line: " + text;
            return false;
        }
        battle.trace = std::stoull(hash, nullptr, 16);
        // The key runs from the first non-blank character to the colon, keeping any spaces before
        // the colon. A repeated key keeps its last line.
        m_battles[text.substr(start, colon - start)] = battle;
    }
    return true;
}

// For example, (1, 4, 1, 0, 1, true) gives "1-4 hero 1 partner 0 seed 1 strong".
std::string GoldenTable::key(int level, int subLevel, int heroId, int partnerId, unsigned seed, bool strong)
{
    char text[96];
    std::snprintf(text, sizeof text, "%d-%d hero %d partner %d seed %u %s", level, subLevel, heroId, partnerId, seed,
                  strong ? "strong" : "plain");
    return text;
}

std::string GoldenTable::line(const std::string& key, const BattleOutcome& outcome)
{
    return key + ": " + describe(outcome.result, outcome.ticks, outcome.trace);
}

std::string GoldenTable::check(const std::string& key, const BattleOutcome& outcome) const
{
    const auto it = m_battles.find(key);
    if (it == m_battles.end())
        return "golden battle " + key + " is not in " + m_path + " (add: " + line(key, outcome) + ")";
    const GoldenBattle& want = it->second;
    // All three must match, so the same result and ticks with a different trace still counts as
    // moved.
    if (want.result == outcome.result && want.ticks == outcome.ticks && want.trace == outcome.trace)
        return {};
    return "golden battle " + key + " moved: the table says " + describe(want.result, want.ticks, want.trace) +
           ", it played " + describe(outcome.result, outcome.ticks, outcome.trace);
}

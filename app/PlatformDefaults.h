#pragma once
#include <cstdint>
#include <string>

// The platform's own user defaults, apart from the engine's key-value store: a "key=value" file
// "platform-defaults.txt" in the player's data directory. Every call reads the file afresh and
// every set replaces it durably; a damaged file is logged, kept aside and read as empty.
class PlatformDefaults final {
public:
    static std::string filePath();
    // The stored integer; defaultValue (logged) when absent, not a number or beyond 32 bits.
    static int32_t getIntegerForKey(const char* key, int32_t defaultValue = 0);
    // False (logged) when the file cannot be written; the old file then stays as it was.
    static bool setIntegerForKey(const char* key, int32_t value);
};

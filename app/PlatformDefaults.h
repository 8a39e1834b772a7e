#pragma once
#include <cstdint>
#include <string>

// The platform's own user defaults, apart from the engine's key-value store: a "key=value" file
// "platform-defaults.txt" in the player's data directory. Every call reads the file afresh and
// every set replaces it durably; a damaged file is logged, kept aside and read as empty.
class PlatformDefaults final {
public:
    static std::string filePath();
    // The stored integer narrowed to 32 bits; defaultValue when absent or not a number.
    static int32_t getIntegerForKey(const char* key, int32_t defaultValue = 0);
    // False (logged) when the file cannot be written; the old file then stays as it was.
    static bool setIntegerForKey(const char* key, int32_t value);
};

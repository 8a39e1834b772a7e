#pragma once
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "CCCommon.h"
#include "ScopedEnv.h"

// Collects the engine's log lines for one scope.
class LogCapture final {
public:
    LogCapture()
    {
        cocos2d::CCLogSetSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { cocos2d::CCLogSetSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int countContaining(const std::string& needle) const
    {
        int count = 0;
        for (const std::string& line : lines)
            count += line.find(needle) != std::string::npos ? 1 : 0;
        return count;
    }

    std::vector<std::string> lines;
};

// Writes a file in one go; returns false when it cannot be written.
bool writeTextFile(const std::string& path, const std::string& contents);
std::string readTextFile(const std::string& path);
// Two seconds of 16-bit mono silence as WAV file contents: long enough to still play while a
// test checks it, and decodable by the real mixer.
std::string silentWav();

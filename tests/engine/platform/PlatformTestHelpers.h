#pragma once
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "CCCommon.h"

// Sets (or unsets, with nullopt) an environment variable for one scope and restores it after.
class ScopedEnv final {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_old)
            setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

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

#include "CCCommon.h"

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "CCFormat.h"

namespace cocos2d {

namespace {
std::function<void(CCLogLevel, const std::string&)>& logSink()
{
    static std::function<void(CCLogLevel, const std::string&)> sink;
    return sink;
}

// Whether a warning is new to the terminal. Up to 2048 lines shown are remembered; past that a new
// line is shown every time, as before there was any memory of them.
bool firstTimeOnTerminal(const char* text)
{
    constexpr std::size_t kRemembered = 2048;
    static std::mutex guard;
    static std::unordered_set<std::string> shown;
    std::lock_guard<std::mutex> lock(guard);
    if (shown.count(text) != 0)
        return false;
    if (shown.size() < kRemembered)
        shown.insert(text);
    return true;
}

// Unset: FIVETIGERS_DEBUG_LOG decides at the first line logged.
enum class DebugShown { Unset, Hidden, Shown };
DebugShown& debugShown()
{
    static DebugShown shown = DebugShown::Unset;
    return shown;
}

void logLine(CCLogLevel level, const char* format, va_list args)
{
    if (!format)
        return;
    // A line that fits is formatted on the stack: logging every tick (the flying arrow's line)
    // allocates nothing unless a sink wants the line as a string.
    char shortLine[512];
    std::string longLine;
    const char* text = shortLine;
    std::size_t length = 0;
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(shortLine, sizeof shortLine, format, copy);
    va_end(copy);
    if (needed < 0) {
        shortLine[0] = '\0';
    } else if (static_cast<std::size_t>(needed) < sizeof shortLine) {
        length = static_cast<std::size_t>(needed);
    } else {
        longLine = ccFormatV(format, args);
        text = longLine.c_str();
        length = longLine.size();
    }

    if (level == kCCLogDebug ? CCLogDebugToTerminal() : firstTimeOnTerminal(text))
        std::fprintf(stderr, "%s\n", text);
    if (!logSink())
        return;
    // Copy first: a sink may replace itself while it runs.
    auto sink = logSink();
    sink(level, std::string(text, length));
}
} // namespace

void CCLog(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logLine(kCCLogWarning, format, args);
    va_end(args);
}

void CCLog(CCLogLevel level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logLine(level, format, args);
    va_end(args);
}

void CCLogSetDebugToTerminal(bool shown) { debugShown() = shown ? DebugShown::Shown : DebugShown::Hidden; }

bool CCLogDebugToTerminal()
{
    if (debugShown() == DebugShown::Unset) {
        const char* asked = std::getenv("FIVETIGERS_DEBUG_LOG");
        const bool shown = asked != nullptr && asked[0] != '\0' && std::strcmp(asked, "0") != 0;
        debugShown() = shown ? DebugShown::Shown : DebugShown::Hidden;
    }
    return debugShown() == DebugShown::Shown;
}

std::string ccFormatV(const char* format, va_list args)
{
    std::string text;
    if (!format)
        return text;
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed > 0) {
        std::vector<char> buffer(static_cast<size_t>(needed) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<size_t>(needed));
    }
    return text;
}

void CCLogSetSink(std::function<void(const std::string&)> sink)
{
    if (!sink) {
        logSink() = nullptr;
        return;
    }
    logSink() = [sink = std::move(sink)](CCLogLevel, const std::string& line) { sink(line); };
}

void CCLogSetLevelSink(std::function<void(CCLogLevel, const std::string&)> sink) { logSink() = std::move(sink); }

} // namespace cocos2d

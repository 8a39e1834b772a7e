#include "CCCommon.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace cocos2d {

namespace {
std::function<void(const std::string&)>& logSink()
{
    static std::function<void(const std::string&)> sink;
    return sink;
}
} // namespace

void CCLog(const char* format, ...)
{
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (needed > 0) {
        std::vector<char> buffer(static_cast<size_t>(needed) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<size_t>(needed));
    }
    va_end(args);

    std::fprintf(stderr, "%s\n", line.c_str());
    // Copy first: a sink may replace itself while it runs.
    auto sink = logSink();
    if (sink)
        sink(line);
}

void CCLogSetSink(std::function<void(const std::string&)> sink) { logSink() = std::move(sink); }

} // namespace cocos2d

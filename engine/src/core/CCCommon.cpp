#include "CCCommon.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "CCFormat.h"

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
    const std::string line = ccFormatV(format, args);
    va_end(args);

    std::fprintf(stderr, "%s\n", line.c_str());
    // Copy first: a sink may replace itself while it runs.
    auto sink = logSink();
    if (sink)
        sink(line);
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

void CCLogSetSink(std::function<void(const std::string&)> sink) { logSink() = std::move(sink); }

} // namespace cocos2d

#pragma once
#include <functional>
#include <string>

namespace cocos2d {

// printf-style engine log; one line per call, to stderr and to the optional sink.
void CCLog(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Tests install a sink to read what the engine and the game logged; pass nullptr to remove it.
void CCLogSetSink(std::function<void(const std::string&)> sink);

} // namespace cocos2d

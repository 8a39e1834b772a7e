#pragma once
#include <functional>
#include <string>

namespace cocos2d {

// How much a log line matters. Debug lines trace what the game does (a flying arrow every tick,
// the scenery's tiles); everything else is a warning or an error someone should see.
enum CCLogLevel {
    kCCLogDebug,
    kCCLogWarning,
};

// printf-style engine log; one line per call, to the optional sink and to stderr. A line without a
// level is a warning. A warning reaches stderr once: the same line logged again (the same damaged
// file met by every battle, re-read on every screen) goes to the sink only, so one problem is one
// line on the terminal.
void CCLog(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// The same with a level: a debug line reaches the sink always, stderr only when debug lines were
// asked for (CCLogSetDebugToTerminal, or FIVETIGERS_DEBUG_LOG set to anything but "" or "0").
void CCLog(CCLogLevel level, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// Whether debug lines are printed on stderr; the first call to CCLog reads FIVETIGERS_DEBUG_LOG
// unless this was called before.
void CCLogSetDebugToTerminal(bool shown);
bool CCLogDebugToTerminal();

// Tests install a sink to read what the engine and the game logged (every line, debug lines
// included); pass nullptr to remove it.
void CCLogSetSink(std::function<void(const std::string&)> sink);
// The same with each line's level, for a reader that tells a warning from a debug line (a library's
// own chatter, which the engine logs at debug level, is no problem of the game's).
void CCLogSetLevelSink(std::function<void(CCLogLevel, const std::string&)> sink);

} // namespace cocos2d

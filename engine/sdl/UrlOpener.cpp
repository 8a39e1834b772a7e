#include "UrlOpener.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "CCCommon.h"

extern char** environ;

namespace cocos2d {

namespace {

constexpr const char* kOpener = "xdg-open";
// How long after its start the end of the game waits for an opener still at work: more than
// xdg-open takes to try every browser it knows and give up, on a busy machine. An opener older than
// that is waiting on the browser it started, which is no failure and no reason to hold the quit.
constexpr int kEndWaitMs = 3000;
// A line longer than this is logged in pieces.
constexpr size_t kLongestLine = 4096;

// The opener prints into a file of its own that lives in memory only, not into a pipe: a browser it
// starts inherits its stdout and stderr, and a pipe whose reader has gone (the opener collected,
// or the game ended) would kill that browser at its next line.
struct RunningOpener {
    pid_t pid = 0;
    std::string url;
    std::chrono::steady_clock::time_point started;
    int output = -1;     // the file of its stdout and stderr; -1 once closed
    off_t read = 0;      // how much of it has been logged
    std::string pending; // the part of a line not ended yet
};

std::vector<RunningOpener>& runningOpeners()
{
    static std::vector<RunningOpener> openers;
    return openers;
}

// Logs the whole lines of what the opener printed, and the rest too when all is true.
void logLines(RunningOpener& opener, bool all)
{
    size_t start = 0;
    for (size_t end; (end = opener.pending.find('\n', start)) != std::string::npos; start = end + 1)
        CCLog(kCCLogDebug, "%s: %s", kOpener, opener.pending.substr(start, end - start).c_str());
    opener.pending.erase(0, start);
    if ((all && !opener.pending.empty()) || opener.pending.size() > kLongestLine) {
        CCLog(kCCLogDebug, "%s: %s", kOpener, opener.pending.c_str());
        opener.pending.clear();
    }
}

// Reads what the opener has printed since the last look. The file's offset is the writers' (the
// opener and what it started share it), so it is read at offsets of its own; what has been read is
// given back to the system, so that a browser printing for hours while the opener waits for it
// costs the game no memory.
void readOutput(RunningOpener& opener)
{
    if (opener.output < 0)
        return;
    const off_t before = opener.read;
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::pread(opener.output, chunk, sizeof chunk, opener.read);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        opener.read += got;
        opener.pending.append(chunk, static_cast<size_t>(got));
        logLines(opener, false);
    }
    if (opener.read != before)
        ::fallocate(opener.output, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0, opener.read);
}

// After the opener has gone: the rest of what it printed. A program it started (a browser) may
// go on printing into the file; that is not the opener's, and is its own to keep: the game lets
// go of the file, so it neither reads nor holds what comes later. The file is not sealed against
// those writes: a write that fails can end a program too (one that stops on a failed print).
void closeOutput(RunningOpener& opener)
{
    readOutput(opener);
    logLines(opener, true);
    if (opener.output >= 0)
        ::close(opener.output);
    opener.output = -1;
}

// Waits a slice of up to ms: an opener that has ended is noticed at the next look.
void awaitOpeners(int ms) { ::poll(nullptr, 0, std::min(ms, 10)); }

} // namespace

bool startUrlOpener(const std::string& url, std::string& error)
{
    // Anything but a web address could name a local program to the opener.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        error = "not a web address";
        return false;
    }
    collectUrlOpeners(false);
    const int output = ::memfd_create("xdg-open output", MFD_CLOEXEC);
    if (output < 0) {
        error = std::string("no file for its output: ") + std::strerror(errno);
        return false;
    }
    // Its stdin, and its stdout and stderr into the file; nothing else of the game's (the music file
    // being played, whatever a library opened without closing it on exec) reaches it or the browser.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    std::string program = kOpener;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, kOpener, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        ::close(output);
        error = std::string(kOpener) + ": " + std::strerror(failed);
        if (failed == ENOENT)
            error += " (install xdg-utils)";
        return false;
    }
    // Logged before the end's wait is set up, so that the log is still there when the wait runs.
    CCLog(kCCLogDebug, "CCEGLView: opening %s with %s", url.c_str(), kOpener);
    static const bool waitsAtTheEnd = std::atexit([] { finishUrlOpeners(kEndWaitMs); }) == 0;
    (void)waitsAtTheEnd;
    runningOpeners().push_back({pid, url, std::chrono::steady_clock::now(), output, 0, std::string()});
    return true;
}

int collectUrlOpeners(bool wait)
{
    std::vector<RunningOpener>& openers = runningOpeners();
    int collected = 0;
    for (;;) {
        for (size_t i = 0; i < openers.size();) {
            readOutput(openers[i]);
            int status = 0;
            pid_t done = 0;
            do {
                done = ::waitpid(openers[i].pid, &status, WNOHANG);
            } while (done < 0 && errno == EINTR);
            if (done == 0) {
                ++i;
                continue;
            }
            closeOutput(openers[i]);
            // Gone without a status (reaped elsewhere): nothing more to learn.
            if (done > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
                if (WIFEXITED(status))
                    CCLog("CCEGLView: cannot open %s: %s exited with status %d", openers[i].url.c_str(), kOpener,
                          WEXITSTATUS(status));
                else
                    CCLog("CCEGLView: cannot open %s: %s was ended by signal %d", openers[i].url.c_str(), kOpener,
                          WIFSIGNALED(status) ? WTERMSIG(status) : 0);
            }
            openers.erase(openers.begin() + static_cast<long>(i));
            ++collected;
        }
        if (!wait || openers.empty())
            return collected;
        awaitOpeners(10);
    }
}

int finishUrlOpeners(int maxWaitMs)
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point giveUp = Clock::now();
    for (const RunningOpener& opener : runningOpeners())
        giveUp = std::max(giveUp, opener.started + std::chrono::milliseconds(maxWaitMs));
    for (;;) {
        collectUrlOpeners(false);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - Clock::now()).count();
        if (runningOpeners().empty() || left <= 0)
            break;
        awaitOpeners(static_cast<int>(left));
    }
    for (RunningOpener& opener : runningOpeners()) {
        readOutput(opener);
        logLines(opener, true);
        CCLog(kCCLogDebug,
              "CCEGLView: %s was still at work on %s when the game ended (most likely in the browser it started)",
              kOpener, opener.url.c_str());
    }
    return static_cast<int>(runningOpeners().size());
}

} // namespace cocos2d

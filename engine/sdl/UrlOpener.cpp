#include "UrlOpener.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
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

struct RunningOpener {
    pid_t pid = 0;
    std::string url;
    std::chrono::steady_clock::time_point started;
    int output = -1;     // where its stdout and stderr arrive (non-blocking); -1 once closed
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

// Reads what the opener has printed so far, without waiting.
void readOutput(RunningOpener& opener)
{
    char chunk[4096];
    while (opener.output >= 0) {
        const ssize_t got = ::read(opener.output, chunk, sizeof chunk);
        if (got > 0) {
            opener.pending.append(chunk, static_cast<size_t>(got));
            logLines(opener, false);
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            if (got == 0 || errno != EAGAIN) { // the end of its output
                ::close(opener.output);
                opener.output = -1;
            }
            break;
        }
    }
}

// After the opener has gone: the rest of what it printed. A program it started (a browser) may
// still hold the pipe; what that prints later is not the opener's and is not waited for.
void closeOutput(RunningOpener& opener)
{
    readOutput(opener);
    logLines(opener, true);
    if (opener.output >= 0)
        ::close(opener.output);
    opener.output = -1;
}

// Waits up to ms for an opener to print something, or for a slice of it to pass (an opener that
// ends without a word is noticed at the next look).
void awaitOpeners(int ms)
{
    std::vector<pollfd> outputs;
    for (const RunningOpener& opener : runningOpeners()) {
        if (opener.output >= 0)
            outputs.push_back({opener.output, POLLIN, 0});
    }
    ::poll(outputs.data(), outputs.size(), std::min(ms, 10));
}

} // namespace

bool startUrlOpener(const std::string& url, std::string& error)
{
    // Anything but a web address could name a local program to the opener.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        error = "not a web address";
        return false;
    }
    collectUrlOpeners(false);
    int pipeEnds[2] = {-1, -1};
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        error = std::string("no pipe for its output: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    std::string program = kOpener;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, kOpener, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (failed != 0) {
        ::close(pipeEnds[0]);
        error = std::string(kOpener) + ": " + std::strerror(failed);
        if (failed == ENOENT)
            error += " (install xdg-utils)";
        return false;
    }
    ::fcntl(pipeEnds[0], F_SETFL, ::fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK);
    // Logged before the end's wait is set up, so that the log is still there when the wait runs.
    CCLog(kCCLogDebug, "CCEGLView: opening %s with %s", url.c_str(), kOpener);
    static const bool waitsAtTheEnd = std::atexit([] { finishUrlOpeners(kEndWaitMs); }) == 0;
    (void)waitsAtTheEnd;
    runningOpeners().push_back({pid, url, std::chrono::steady_clock::now(), pipeEnds[0], std::string()});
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

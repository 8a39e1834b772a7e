#include "UrlOpener.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "CCCommon.h"

extern char** environ;

namespace cocos2d {

namespace {

struct RunningOpener {
    pid_t pid;
    std::string url;
};

std::vector<RunningOpener>& runningOpeners()
{
    static std::vector<RunningOpener> openers;
    return openers;
}

constexpr const char* kOpener = "xdg-open";

} // namespace

bool startUrlOpener(const std::string& url, std::string& error)
{
    // Anything but a web address could name a local program to the opener.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        error = "not a web address";
        return false;
    }
    collectUrlOpeners(false);
    std::string program = kOpener;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, kOpener, nullptr, nullptr, argv, environ);
    if (failed != 0) {
        error = std::string(kOpener) + ": " + std::strerror(failed);
        if (failed == ENOENT)
            error += " (install xdg-utils)";
        return false;
    }
    runningOpeners().push_back({pid, url});
    return true;
}

int collectUrlOpeners(bool wait)
{
    std::vector<RunningOpener>& openers = runningOpeners();
    int collected = 0;
    for (size_t i = 0; i < openers.size();) {
        int status = 0;
        pid_t done = 0;
        do {
            done = ::waitpid(openers[i].pid, &status, wait ? 0 : WNOHANG);
        } while (done < 0 && errno == EINTR);
        if (done == 0) {
            ++i;
            continue;
        }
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
    return collected;
}

} // namespace cocos2d

#pragma once
// The shipped executables started as a user would, with an environment the test controls: the
// child sees only the variables given (plus PATH, HOME in the test's scratch directory, a login
// session's runtime directory, and the sanitizer settings and the audio driver unless given), never the test run's own
// SDL_VIDEODRIVER or DISPLAY. Its output is read through pipes while it runs, so a test can act
// the moment the child says something. A wait may be given a time limit: a child still running
// then is killed and its run marked hung, so that a hang fails the test at once, saying so.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct ChildRun {
    int exitCode = -1; // -1 when it did not exit by itself
    int signal = 0;    // the signal that ended it, if one did
    bool hung = false; // still running when a wait's time limit ran out: the test killed it
    std::string out;
    std::string err;
};

struct ChildOptions {
    std::string workingDir;  // the child's, when set
    long fileSizeLimit = -1; // bytes a file may grow to (a full disk for every save), when set
};

class ChildProcess {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kNoLimit = Clock::duration::max();

    // Starts program with args. A child that hangs (the fault some tests guard) is ended after
    // 60 s rather than stalling the suite.
    ChildProcess(const std::string& program, const std::vector<std::string>& args, const std::string& scratch,
                 const std::vector<std::string>& extraEnv, const ChildOptions& options = {})
    {
        auto given = [&extraEnv](const std::string& name) {
            for (const std::string& e : extraEnv)
                if (e.compare(0, name.size() + 1, name + "=") == 0)
                    return true;
            return false;
        };
        // What a user's session has (a runtime directory, as a desktop login gives one), unless the
        // test gives its own value.
        std::vector<std::string> env;
        for (const std::string& preset :
             std::vector<std::string>{"PATH=/usr/bin:/bin", "HOME=" + scratch + "/home", "XDG_RUNTIME_DIR=" + scratch})
            if (!given(preset.substr(0, preset.find('='))))
                env.push_back(preset);
        for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "SDL_AUDIODRIVER"})
            if (const char* value = std::getenv(name); value && !given(name))
                env.push_back(std::string(name) + "=" + value);
        env.push_back("LSAN_OPTIONS=suppressions=" FT_LSAN_SUPPRESSIONS);
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        std::vector<std::string> argv = {program};
        argv.insert(argv.end(), args.begin(), args.end());

        int outPipe[2] = {-1, -1}, errPipe[2] = {-1, -1};
        if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            if (!options.workingDir.empty() && chdir(options.workingDir.c_str()) != 0)
                _exit(126);
            dup2(outPipe[1], 1);
            dup2(errPipe[1], 2);
            // As a shell starts a program in the foreground: the quit signals neither ignored (as
            // for a background job) nor blocked, whatever this test process was given.
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            for (int quit : {SIGTERM, SIGINT, SIGHUP})
                signal(quit, SIG_DFL);
            if (options.fileSizeLimit >= 0) {
                // A write past the limit then fails with EFBIG instead of killing the child; the
                // hard limit stays, so the test can lift the limit later (the disk comes back).
                signal(SIGXFSZ, SIG_IGN);
                rlimit limit{};
                getrlimit(RLIMIT_FSIZE, &limit);
                limit.rlim_cur = static_cast<rlim_t>(options.fileSizeLimit);
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            std::vector<char*> cargv, cenv;
            for (std::string& a : argv)
                cargv.push_back(a.data());
            cargv.push_back(nullptr);
            for (std::string& e : env)
                cenv.push_back(e.data());
            cenv.push_back(nullptr);
            alarm(60);
            execve(cargv[0], cargv.data(), cenv.data());
            _exit(127);
        }
        close(outPipe[1]);
        close(errPipe[1]);
        m_out = outPipe[0];
        m_err = errPipe[0];
    }

    ~ChildProcess()
    {
        if (m_pid > 0 && !m_reaped) {
            kill(m_pid, SIGKILL);
            finish();
        }
    }

    pid_t pid() const { return m_pid; }

    // Reads the child's output until its stdout (or stderr) holds text; false when the child
    // closed it first, or was still silent on it after limit (and is killed).
    bool waitForOut(const std::string& text, Clock::duration limit = kNoLimit)
    {
        return waitFor(m_outText, text, limit);
    }
    bool waitForErr(const std::string& text, Clock::duration limit = kNoLimit)
    {
        return waitFor(m_errText, text, limit);
    }

    // Reads the rest of the output and waits for the child's end; one still running after limit
    // is killed, and the run says it hung.
    ChildRun finish(Clock::duration limit = kNoLimit)
    {
        const Clock::time_point deadline = deadlineAfter(limit);
        while (readSome(deadline)) {
        }
        ChildRun run;
        int status = 0;
        if (m_pid > 0 && !m_reaped && waitpid(m_pid, &status, 0) == m_pid) {
            m_reaped = true;
            if (WIFEXITED(status))
                run.exitCode = WEXITSTATUS(status);
            else if (WIFSIGNALED(status))
                run.signal = WTERMSIG(status);
        }
        run.hung = m_hung;
        run.out = m_outText;
        run.err = m_errText;
        return run;
    }

private:
    static Clock::time_point deadlineAfter(Clock::duration limit)
    {
        const Clock::time_point now = Clock::now();
        return limit >= Clock::time_point::max() - now ? Clock::time_point::max() : now + limit;
    }

    bool waitFor(const std::string& stream, const std::string& text, Clock::duration limit)
    {
        const Clock::time_point deadline = deadlineAfter(limit);
        while (stream.find(text) == std::string::npos)
            if (!readSome(deadline))
                return false;
        return true;
    }

    // Waits for output on either pipe and reads what came; false once both are closed. At the
    // deadline the child is killed: its pipes then close.
    bool readSome(Clock::time_point deadline)
    {
        pollfd fds[2] = {{m_out, POLLIN, 0}, {m_err, POLLIN, 0}};
        if (m_out < 0 && m_err < 0)
            return false;
        int timeoutMs = -1;
        if (deadline != Clock::time_point::max()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            timeoutMs = static_cast<int>(std::max<long long>(0, std::min<long long>(left, 1000 * 1000)));
        }
        const int ready = poll(fds, 2, timeoutMs);
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready <= 0) {
            if (ready == 0 && Clock::now() >= deadline) {
                // Killed already, the child has nothing more to say (a program it started may
                // still hold its pipes).
                if (m_hung || m_pid <= 0 || m_reaped)
                    return false;
                m_hung = true;
                kill(m_pid, SIGKILL);
            }
            return true;
        }
        readFrom(m_out, fds[0].revents, m_outText);
        readFrom(m_err, fds[1].revents, m_errText);
        return true;
    }

    static void readFrom(int& fd, short events, std::string& text)
    {
        if (fd < 0 || events == 0)
            return;
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<size_t>(n));
            return;
        }
        close(fd);
        fd = -1;
    }

    pid_t m_pid = -1;
    bool m_reaped = false;
    bool m_hung = false;
    int m_out = -1;
    int m_err = -1;
    std::string m_outText;
    std::string m_errText;
};

#pragma once
// The build's tools run from a shell as a user runs them: what each command line answers, on which
// stream, with which exit code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

struct CommandLineRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string wholeFileOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `'executable' args` through the shell, its two streams caught in files in scratch.
inline CommandLineRun runCommandLine(const std::string& scratch, const std::string& executable, const std::string& args)
{
    const std::string out = scratch + "/out.txt", err = scratch + "/err.txt";
    const std::string cmd = "'" + executable + "' " + args + " >'" + out + "' 2>'" + err + "'";
    const int status = std::system(cmd.c_str());
    CommandLineRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = wholeFileOf(out);
    run.err = wholeFileOf(err);
    return run;
}

// A command line that only answers: help on stdout, or a refusal on stderr. firstLine is the whole
// first line of the answer; the usage ("usage: <tool>") must follow it or be it, and the other
// stream stays empty.
struct CommandLineCase {
    std::string args;
    int exitCode;
    bool onStdout;
    std::string firstLine;
};

inline void expectCommandLineAnswers(const std::string& scratch, const std::string& executable, const std::string& tool,
                                     const std::vector<CommandLineCase>& cases)
{
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(tool + " " + c.args);
        const CommandLineRun r = runCommandLine(scratch, executable, c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        const std::string& answer = c.onStdout ? r.out : r.err;
        EXPECT_EQ(answer.substr(0, answer.find('\n')), c.firstLine) << answer;
        EXPECT_NE(answer.find("usage: " + tool + " "), std::string::npos) << answer;
        EXPECT_EQ(c.onStdout ? r.err : r.out, "");
    }
}

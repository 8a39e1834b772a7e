// Desktop entry: parses the command line and runs the game.
#include <cstdio>
#include <string>

#include "AppOptions.h"
#include "GameRunner.h"

int main(int argc, char** argv)
{
    quitOnSignals("fivetigers");
    AppOptions options;
    std::string error;
    // A command line that does not parse exits with status 2 and prints the error and usage to
    // stderr; help is honoured only after parsing succeeds, exiting 0.
    if (!parseAppOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "fivetigers: %s\n%s", error.c_str(), appUsage(argv[0]).c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(appUsage(argv[0]).c_str(), stdout);
        return 0;
    }
    // runGame's result becomes the process's exit status.
    return runGame(options, executableDirectory(argv[0]));
}

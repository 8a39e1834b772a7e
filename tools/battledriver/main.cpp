// Battle driver entry: parses the command line and plays the battles it names.
#include <cstdio>
#include <string>

#include "AppOptions.h"
#include "BattleDriver.h"
#include "GameRunner.h"

int main(int argc, char** argv)
{
    quitOnSignals("battledriver");
    DriverOptions options;
    std::string error;
    if (!parseDriverOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "battledriver: %s\n%s", error.c_str(), driverUsage(argv[0]).c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(driverUsage(argv[0]).c_str(), stdout);
        return 0;
    }
    return runBattles(options, executableDirectory(argv[0]));
}

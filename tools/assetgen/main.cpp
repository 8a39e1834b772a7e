// The resource generator: writes every image, sprite sheet, animation file, sound and music
// track the game uses into one directory, the same bytes on every run.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ActorAnimation.h"
#include "ActorCatalog.h"
#include "ActorScripts.h"
#include "AudioArt.h"
#include "CommandLine.h"
#include "JobRunner.h"
#include "Manifest.h"
#include "OutputDir.h"
#include "SceneryArt.h"
#include "UiArt.h"

namespace {

// Prints to stderr by default; only the help request sends it to stdout.
void usage(FILE* to = stderr)
{
    std::fprintf(to, "usage: assetgen --out DIR [--sheets DIR] [--jobs N]\n"
                     "  --out DIR     where every resource the game uses is written\n"
                     "  --sheets DIR  also write a contact sheet of each actor's frames there\n"
                     "  --jobs N      threads to use (default: the processors, at most 4)\n");
}

} // namespace

int main(int argc, char** argv)
{
    using namespace assetgen;
    std::string outDir, sheetDir;
    // hardware_concurrency may report 0, so the count is clamped to 1..4: 8 processors give 4, an
    // unknown count gives 1.
    int threads = static_cast<int>(std::max(1u, std::min(4u, std::thread::hardware_concurrency())));
    // What is wrong with the command line, said before the usage.
    auto refuse = [](const std::string& why) {
        std::fprintf(stderr, "assetgen: %s\n", why.c_str());
        usage();
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        }
        // Anything that is not one of the three options is refused, whether it looks like a flag
        // or not.
        if (arg != "--out" && arg != "--sheets" && arg != "--jobs")
            return refuse((arg[0] == '-' ? "unknown option: " : "unexpected argument: ") + arg);
        std::string value, error;
        if (!takeOptionValue(argc, argv, i, value, error))
            return refuse(error);
        if (arg == "--out")
            outDir = value;
        else if (arg == "--sheets")
            sheetDir = value;
        else {
            char* end = nullptr;
            // Trailing text leaves end on a non-null character, so "4x" is refused. An empty value
            // parses as 0 and fails the n < 1 test.
            const long n = std::strtol(value.c_str(), &end, 10);
            if (*end || n < 1 || n > 256)
                return refuse("--jobs takes a count from 1 to 256, not " + value);
            threads = static_cast<int>(n);
        }
    }
    if (outDir.empty())
        return refuse("--out is needed");
    auto start = std::chrono::steady_clock::now();
    std::error_code ec;
    // An output directory that already exists is not an error here; only a failure to create it
    // sets ec.
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot create %s: %s\n", outDir.c_str(), ec.message().c_str());
        return 1;
    }
    if (!sheetDir.empty()) {
        std::filesystem::create_directories(sheetDir, ec);
        if (ec) {
            std::fprintf(stderr, "assetgen: cannot create %s: %s\n", sheetDir.c_str(), ec.message().c_str());
            return 1;
        }
    }

    OutputDir out(outDir);
    JobRunner jobs;
    // The actors take longest; queue them first so the threads stay busy to the end.
    std::mutex reportMutex;
    // The report is indexed by actor type, which runs from 1, so slot 0 is never written.
    std::vector<std::string> report(kActorTypeCount + 1);
    for (int type = 1; type <= kActorTypeCount; ++type) {
        // The job holds references to out, sheetDir, report and reportMutex, which stay alive
        // because jobs.run below finishes inside main.
        jobs.add(kActorTypes[type - 1].name, [type, &out, &sheetDir, &report, &reportMutex] {
            ActorAnimation::Result r = ActorAnimation::build(ActorScripts::build(type), out, sheetDir);
            char line[160];
            std::snprintf(line, sizeof line, "%-14s atlas %4dx%-4d  %3d modules  %3d frames",
                          kActorTypes[type - 1].name, r.atlasWidth, r.atlasHeight, r.modules, r.frames);
            // Jobs on different threads write into the shared report vector only while holding
            // this lock.
            std::lock_guard<std::mutex> lock(reportMutex);
            report[type] = line;
        });
    }
    UiArt ui(out);
    ui.addJobs(jobs);
    SceneryArt scenery(out);
    scenery.addJobs(jobs);
    AudioArt audio(out);
    audio.addJobs(jobs);

    // Collects each job's failure as a message rather than stopping at the first one.
    std::vector<std::string> errors = jobs.run(threads);
    for (const std::string& e : errors)
        std::fprintf(stderr, "assetgen: %s\n", e.c_str());
    // Runs after every job has finished, so it sees the whole output directory.
    std::vector<std::string> problems = out.checkAgainstManifest();
    for (const std::string& p : problems)
        std::fprintf(stderr, "assetgen: %s\n", p.c_str());
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Any job error or manifest problem fails the run with status 1, and no report is printed.
    if (!errors.empty() || !problems.empty())
        return 1;
    // Lines come out in type order, whatever order the threads finished in.
    for (int type = 1; type <= kActorTypeCount; ++type)
        std::printf("  %s\n", report[type].c_str());
    std::printf("assetgen: %zu files in %s (%.1f s, %d threads)\n", manifestEntries().size(), outDir.c_str(), secs,
                threads);
    return 0;
}

// The build's check of the generated resources, run on every build before the generator: a small
// program of its own, so that a build with nothing to do does not pay for loading the generator's
// libraries.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "ResourceRecord.h"

namespace {

const char kUsage[] = "usage: assetgen_check --record RECORD DIR\n"
                      "       assetgen_check --check RECORD DIR MARK\n"
                      "  --record  writes RECORD: the size and time of every file a generation left in DIR\n"
                      "  --check   when DIR no longer holds what RECORD says (a file missing or replaced),\n"
                      "            or MARK is missing, says so and touches MARK, which the build's\n"
                      "            generation step depends on\n";

// A fresh modification time on the mark, creating it if need be.
bool touch(const std::string& path, std::string& error)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 || ::futimens(fd, nullptr) != 0) {
        error = "cannot touch " + path + ": " + std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--help" || mode == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::string error;
    if (mode == "--record" && argc == 4) {
        if (!assetgen::writeResourceRecord(argv[3], argv[2], error)) {
            std::fprintf(stderr, "assetgen_check: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (mode == "--check" && argc == 5) {
        const std::string mismatch = assetgen::resourceRecordMismatch(argv[3], argv[2]);
        // A Makefile build stops at a file a rule depends on that is missing and that no rule makes,
        // so a missing mark is made again; made fresh, it generates once more, on the safe side.
        struct stat mark {};
        const bool markMissing = ::stat(argv[4], &mark) != 0;
        if (mismatch.empty() && !markMissing)
            return 0;
        if (!mismatch.empty())
            std::printf("assetgen_check: %s: %s; generating the resources again\n", argv[3], mismatch.c_str());
        else
            std::printf("assetgen_check: %s is missing; generating the resources again\n", argv[4]);
        if (!touch(argv[4], error)) {
            std::fprintf(stderr, "assetgen_check: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (mode.empty())
        error = "--record or --check is needed";
    else if (mode == "--record" || mode == "--check")
        error = mode + (mode == "--record" ? " takes RECORD and DIR" : " takes RECORD, DIR and MARK");
    else
        error = "unknown option: " + mode;
    std::fprintf(stderr, "assetgen_check: %s\n%s", error.c_str(), kUsage);
    return 2;
}

#include "StartupChecks.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CCCommon.h"
#include "CCImage.h"
#include "DurableFile.h"

using namespace cocos2d;

const char* const kRequiredResources[] = {"startButton-hd.png", "startButtonDown-hd.png", nullptr};

namespace {

std::string withSlash(const std::string& dir) { return !dir.empty() && dir.back() == '/' ? dir : dir + "/"; }

// mkdir -p that reports the first component that fails and why.
bool makeDirectories(const std::string& dir, std::string& failedPath, int& failedErrno)
{
    for (size_t pos = 1; pos <= dir.size(); ++pos) {
        if (pos != dir.size() && dir[pos] != '/')
            continue;
        const std::string partial = dir.substr(0, pos);
        if (::mkdir(partial.c_str(), 0755) == 0 || errno == EEXIST) {
            struct stat info {};
            if (::stat(partial.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
                continue;
            failedPath = partial;
            failedErrno = ENOTDIR;
            return false;
        }
        failedPath = partial;
        failedErrno = errno;
        return false;
    }
    return true;
}

} // namespace

bool prepareDataDirectory(const std::string& dir, std::string& error)
{
    if (dir.empty()) {
        error = "no data directory (set --data-dir, FIVETIGERS_DATA_DIR, XDG_DATA_HOME or HOME)";
        return false;
    }
    std::string failedPath;
    int failedErrno = 0;
    if (!makeDirectories(dir, failedPath, failedErrno)) {
        error = "cannot use the data directory " + dir + ": " + std::strerror(failedErrno);
        if (failedPath != dir && failedPath + "/" != dir)
            error += " (" + failedPath + ")";
        return false;
    }
    const std::string probe = withSlash(dir) + ".write-test-" + std::to_string(static_cast<long>(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot write in the data directory " + dir + ": " + std::strerror(errno);
        return false;
    }
    const bool written = ::write(fd, "x", 1) == 1;
    const int writeErrno = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written) {
        error = "cannot write in the data directory " + dir + ": " + std::strerror(writeErrno);
        return false;
    }
    for (const char* name : {"UserDefault.xml", "platform-defaults.txt"}) {
        const int removed = DurableFile::removeStaleTemporaries(withSlash(dir) + name);
        if (removed > 0)
            CCLog("Removed %d temporary file(s) of %s left by an interrupted save", removed, name);
    }
    return true;
}

bool checkResourceDirectory(const std::string& dir, std::string& error)
{
    const char* howToBuild = "build them with \"cmake --build <build dir> --target resources\" (scripts/run-game.sh "
                             "does this) or point --resources or FIVETIGERS_RESOURCES at the built Resources directory";
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = "no game resources in " + dir + " (" +
                (::stat(dir.c_str(), &info) != 0 ? std::string(std::strerror(errno)) : "not a directory") + "); " +
                howToBuild;
        return false;
    }
    for (const char* const* name = kRequiredResources; *name; ++name) {
        const std::string path = withSlash(dir) + *name;
        if (::stat(path.c_str(), &info) != 0) {
            error = "no game resources in " + dir + " (" + *name + " is missing); " + howToBuild;
            return false;
        }
        CCImage* image = new CCImage();
        const bool decoded = image->initWithImageFile(path.c_str());
        image->release();
        if (!decoded) {
            error = "the title screen's " + std::string(*name) + " in " + dir +
                    " cannot be loaded (see the line above); rebuild the resources: " + howToBuild;
            return false;
        }
    }
    return true;
}

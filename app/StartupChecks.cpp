#include "StartupChecks.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CCCommon.h"
#include "CCFileUtils.h"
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
            const bool found = ::stat(partial.c_str(), &info) == 0;
            if (found && S_ISDIR(info.st_mode))
                continue;
            // Something is there but leads nowhere: a link to a missing place (ENOENT) or a loop
            // of links (ELOOP), which is no plain "not a directory".
            failedPath = partial;
            failedErrno = found ? ENOTDIR : errno;
            return false;
        }
        failedPath = partial;
        failedErrno = errno;
        return false;
    }
    return true;
}

bool isLink(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::string linkTarget(const std::string& path)
{
    char target[4096];
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string("?");
}

constexpr const char* kProbePrefix = ".write-test-";

// The files a save writes, in the data directory.
const char* const kSaveFiles[] = {"UserDefault.xml", "platform-defaults.txt"};

// A start that crashed between creating its write probe and removing it leaves the probe behind;
// a probe whose process still runs is another copy of the game starting now.
int removeStaleProbes(const std::string& dir) { return DurableFile::removeFilesOfEndedProcesses(dir, kProbePrefix); }

// A save file is absent (a fresh start) or, its links followed, a regular file that can be read,
// with room beside it for the temporary file every save goes through. Otherwise the game would
// play a whole session and keep none of it.
bool checkSaveFile(const std::string& path, std::string& error)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return true;
        error = "cannot read the save file " + path + ": " + std::strerror(errno);
        return false;
    }
    // Not blocking: a named pipe in the file's place would otherwise hang the start.
    std::string reason;
    const int fd = DurableFile::openRegularFile(path, reason);
    if (fd < 0 && errno != ENOENT) {
        error = "cannot read the save file " + path + ": " + reason;
        return false;
    }
    if (fd >= 0)
        ::close(fd);
    // Exactly where a save puts its temporary file (beside the file a link names), under the same
    // name, which a later start clears away should this process die before removing it.
    const std::string probe = DurableFile::temporaryPathFor(path);
    const int out = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) {
        error = "cannot write the save file " + path + ": " + std::strerror(errno);
        const std::string target = DurableFile::resolveLinks(path);
        if (target != path)
            error += " (it links to " + target + ")";
        return false;
    }
    ::close(out);
    ::unlink(probe.c_str());
    return true;
}

// The file earlier versions of the game locked, in the data directory.
constexpr const char* kOldLockFile = ".lock";

// The lock this process holds on its data directory, for the rest of its life; the kernel lets it
// go when the process ends, however it ends, so a killed copy never blocks the next start.
struct HeldLock {
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
};

HeldLock& heldLock()
{
    static HeldLock lock;
    return lock;
}

// Earlier versions locked an empty ".lock" file in the directory, which stayed there. Nothing uses
// it any more: an empty regular file of this user's goes, and anything else of that name (another
// user's, a link, a folder) is left as it is, and is never in the way.
void removeOldLockFile(const std::string& dir)
{
    const std::string path = withSlash(dir) + kOldLockFile;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0 && info.st_uid == ::geteuid())
        ::unlink(path.c_str());
}

// Two copies of the game on one data directory would each rewrite the saves from what they hold
// in memory, the last writer wiping out the other's progress: the second copy stops here. The
// directory itself is locked, not a file in it: a file can be deleted or replaced under the
// running copy (the next copy then locks the new one and gets in), and one left by another user
// may not even open. Taking the lock of another directory lets the earlier one go (tests start
// the game again and again in one process); this process's own lock is no obstacle to itself.
bool lockDataDirectory(const std::string& dir, std::string& error)
{
    // O_CLOEXEC keeps a program the game starts (the URL opener) from holding the lock after the
    // game has ended.
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        error = "cannot lock the data directory " + dir + ": " + std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    HeldLock& held = heldLock();
    if (held.fd >= 0 && held.device == info.st_dev && held.inode == info.st_ino) {
        ::close(fd);
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int lockErrno = errno;
        ::close(fd);
        if (lockErrno == EWOULDBLOCK) {
            error = "another copy of the game is using the data directory " + dir;
            return false;
        }
        // A file system without locks (some network shares): the game still runs, unguarded.
        CCLog("Cannot lock the data directory %s (%s); a second copy of the game on it would not be stopped",
              dir.c_str(), std::strerror(lockErrno));
        return true;
    }
    if (held.fd >= 0)
        ::close(held.fd);
    held = {fd, info.st_dev, info.st_ino};
    removeOldLockFile(dir);
    return true;
}

// Why the image's bytes do not decode; empty when they do.
std::string decodeProblem(const std::string& bytes)
{
    if (bytes.empty())
        return "an empty file";
    CCImage* image = new CCImage();
    const bool decoded = image->initWithImageData(bytes.data(), static_cast<long>(bytes.size()));
    std::string problem = decoded ? std::string() : image->getDecodeError();
    image->release();
    return decoded || !problem.empty() ? problem : "it does not decode";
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
        const std::string reason = failedErrno == ENOENT && isLink(failedPath)
                                       ? "a link to " + linkTarget(failedPath) + ", which does not exist"
                                       : std::strerror(failedErrno);
        error = "cannot use the data directory " + dir + ": " + reason;
        if (failedPath != dir && failedPath + "/" != dir)
            error += " (" + failedPath + ")";
        return false;
    }
    const int staleProbes = removeStaleProbes(dir);
    if (staleProbes > 0)
        CCLog("Removed %d write probe(s) left by an interrupted start", staleProbes);
    const std::string probe = withSlash(dir) + kProbePrefix + std::to_string(static_cast<long>(::getpid()));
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
    // Before anything in it is cleared away or read.
    if (!lockDataDirectory(dir, error))
        return false;
    for (const char* name : kSaveFiles) {
        const int removed = DurableFile::removeStaleTemporaries(withSlash(dir) + name);
        if (removed > 0)
            CCLog("Removed %d temporary file(s) of %s left by an interrupted save", removed, name);
    }
    for (const char* name : kSaveFiles)
        if (!checkSaveFile(withSlash(dir) + name, error))
            return false;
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
        // Read as the engine reads its files, refusing a directory or a named pipe in the file's
        // place instead of waiting on it or taking its size for a file's; the one line says why.
        std::string bytes, reason;
        const DurableFile::ReadResult read = DurableFile::read(path, CCFileUtils::kMaxResourceBytes, bytes, reason);
        if (read == DurableFile::ReadResult::TooLarge)
            reason = "larger than any resource of the game, " + std::to_string(CCFileUtils::kMaxResourceBytes >> 20) +
                     " MiB";
        else if (read == DurableFile::ReadResult::Ok)
            reason = decodeProblem(bytes);
        if (!reason.empty()) {
            error = "the title screen's " + std::string(*name) + " in " + dir + " cannot be loaded (" + reason +
                    "); rebuild the resources: " + howToBuild;
            return false;
        }
    }
    return true;
}

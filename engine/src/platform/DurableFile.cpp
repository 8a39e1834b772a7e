#include "DurableFile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "CCTime.h"

namespace cocos2d {

namespace {

constexpr const char* kTempMarker = ".tmp-";
// Longer chains than this are loops (the kernel gives up at 40 as well).
constexpr int kMaxLinkHops = 40;

std::string directoryOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool writeAll(int fd, const std::string& data)
{
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t written = ::write(fd, data.data() + done, data.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

// A rename is only durable once the directory entry itself is on disk.
void syncDirectory(const std::string& dir)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd); // some file systems cannot sync directories; the data itself is synced already
    ::close(fd);
}

// A size that stops at the largest one instead of wrapping: a limit of SIZE_MAX plus the byte
// that notices growth used to come to 0.
size_t saturatingSum(size_t a, size_t b) { return a > SIZE_MAX - b ? SIZE_MAX : a + b; }

// Renames a file to "<file>.damaged-<seconds>", never over an earlier one: the new name, or empty
// (errno set).
std::string renameAside(const std::string& file)
{
    cc_timeval now;
    CCTime::gettimeofdayCocos2d(&now, nullptr);
    const std::string base = file + ".damaged-" + std::to_string(now.tv_sec);
    std::string aside = base;
    struct stat info {};
    for (int n = 1; ::lstat(aside.c_str(), &info) == 0; ++n)
        aside = base + "-" + std::to_string(n);
    if (::rename(file.c_str(), aside.c_str()) != 0)
        return std::string();
    return aside;
}

bool processRuns(long pid)
{
    if (pid <= 0 || pid != static_cast<pid_t>(pid))
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

int DurableFile::openRegularFile(const std::string& path, std::string& error, size_t* size)
{
    // O_NONBLOCK: opening a pipe no one writes to would wait for a writer; O_NOCTTY: a terminal in
    // a file's place must not become ours.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int openErrno = errno;
        error = std::strerror(openErrno);
        errno = openErrno;
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int statErrno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        error = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file";
        ::close(fd);
        errno = statErrno;
        return -1;
    }
    // Reads of a regular file never wait anyway; blocking again keeps later reads plain.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (size)
        *size = static_cast<size_t>(info.st_size);
    return fd;
}

DurableFile::ReadResult DurableFile::read(const std::string& path, size_t maxBytes, std::string& data,
                                          std::string& error)
{
    data.clear();
    std::unique_ptr<unsigned char[]> bytes;
    size_t size = 0;
    const ReadResult result = read(path, maxBytes, bytes, size, error);
    if (result == ReadResult::Ok)
        data.assign(reinterpret_cast<const char*>(bytes.get()), size);
    return result;
}

DurableFile::ReadResult DurableFile::read(const std::string& path, size_t maxBytes,
                                          std::unique_ptr<unsigned char[]>& data, size_t& size, std::string& error)
{
    data.reset();
    size = 0;
    size_t expected = 0;
    const int fd = openRegularFile(path, error, &expected);
    if (fd < 0)
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    if (expected > maxBytes) {
        error = std::to_string(expected) + " bytes";
        ::close(fd);
        return ReadResult::TooLarge;
    }
    // Sized by the file, plus one byte to notice a file that grew since the stat; never more
    // than one byte past the limit.
    size_t capacity = saturatingSum(expected, 1);
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[capacity]);
    size_t got = 0;
    for (;;) {
        if (got == capacity) {
            if (capacity > maxBytes)
                break;
            const size_t grown = std::min(saturatingSum(capacity, capacity), saturatingSum(maxBytes, 1));
            std::unique_ptr<unsigned char[]> larger(new unsigned char[grown]);
            std::memcpy(larger.get(), buffer.get(), got);
            buffer = std::move(larger);
            capacity = grown;
        }
        const ssize_t n = ::read(fd, buffer.get() + got, capacity - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int readErrno = errno;
            error = std::strerror(readErrno);
            ::close(fd);
            errno = readErrno;
            return ReadResult::Failed;
        }
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got > maxBytes) {
        error = "more than " + std::to_string(maxBytes) + " bytes";
        return ReadResult::TooLarge;
    }
    data = std::move(buffer);
    size = got;
    return ReadResult::Ok;
}

std::string DurableFile::resolveLinks(const std::string& path)
{
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        std::vector<char> target(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<size_t>(length) >= target.size())
            return current; // changed under us; write where the path points now
        std::string next(target.data(), static_cast<size_t>(length));
        current = next[0] == '/' ? next : directoryOf(current) + "/" + next;
    }
    return current;
}

std::string DurableFile::temporaryPathFor(const std::string& path)
{
    // Per process, so two copies of the game never write into one temporary file.
    return resolveLinks(path) + kTempMarker + std::to_string(static_cast<long>(::getpid()));
}

bool DurableFile::write(const std::string& path, const std::string& data, std::string& error)
{
    const std::string target = resolveLinks(path);
    const std::string temp = target + kTempMarker + std::to_string(static_cast<long>(::getpid()));
    const char* failedStep = nullptr;
    int failedErrno = 0;
    auto fail = [&](const char* step) {
        if (!failedStep) {
            failedStep = step;
            failedErrno = errno;
        }
    };
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        fail("create the temporary file");
    } else {
        // The player may have narrowed who can read the save, or made it read-only; the rename
        // must not quietly undo that. A file system without modes leaves nothing to keep, so a
        // refused change of mode does not fail the save.
        struct stat old {};
        if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
            (void)::fchmod(fd, old.st_mode & 07777);
        if (!writeAll(fd, data))
            fail("write the temporary file");
        else if (::fsync(fd) != 0)
            fail("sync the temporary file");
        if (::close(fd) != 0)
            fail("close the temporary file");
        if (!failedStep && ::rename(temp.c_str(), target.c_str()) != 0)
            fail("replace the file");
        if (failedStep)
            ::unlink(temp.c_str());
    }
    if (failedStep) {
        error = std::string(failedStep) + ": " + std::strerror(failedErrno);
        return false;
    }
    syncDirectory(directoryOf(target));
    return true;
}

int DurableFile::removeStaleTemporaries(const std::string& path)
{
    const std::string target = resolveLinks(path);
    return removeFilesOfEndedProcesses(directoryOf(target), baseNameOf(target) + kTempMarker);
}

int DurableFile::removeFilesOfEndedProcesses(const std::string& dir, const std::string& prefix)
{
    DIR* listing = ::opendir(dir.c_str());
    if (!listing)
        return 0;
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0 || name.size() == prefix.size())
            continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // A copy of the game that runs now may be in the middle of using its file.
        if (!processRuns(std::stol(digits)))
            stale.push_back(dir + "/" + name);
    }
    ::closedir(listing);
    int removed = 0;
    for (const std::string& file : stale)
        if (::unlink(file.c_str()) == 0)
            ++removed;
    return removed;
}

std::string DurableFile::keepAside(const std::string& path)
{
    // Renaming a link would leave the damaged file where it points and send later saves to a new
    // file in the link's place, away from where the player keeps them.
    const std::string target = resolveLinks(path);
    const std::string aside = renameAside(target);
    // Where the file cannot be moved (its folder is not the player's to write), the link goes
    // aside instead: the damaged file stays where it is, and the next save makes a fresh file in
    // the link's place rather than no save ever getting through.
    if (aside.empty() && target != path)
        return renameAside(path);
    return aside;
}

std::string DurableFile::excerpt(const std::string& text, size_t maxChars)
{
    if (text.size() <= maxChars)
        return text;
    // Cut before a UTF-8 continuation byte would be split.
    size_t cut = maxChars;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

} // namespace cocos2d

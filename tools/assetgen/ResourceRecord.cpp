/*
 * Records and re-checks a directory's regular files by size and modification time, down to
 * nanoseconds, taken from stat without reading any contents. writeResourceRecord lists the
 * directory, sorts the names, and writes a header line followed by "size seconds nanoseconds name"
 * for each file, replacing the record through a temporary file. resourceRecordMismatch reads the
 * same format back and stops at the first line that is damaged or whose file differs.
 */
#include "ResourceRecord.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace assetgen {
namespace {

// A record whose first line differs is refused as foreign, so a change to the line format needs a
// new header.
const char kHeader[] = "assetgen record 1";

struct FileState {
    long long size = 0;
    long long seconds = 0;
    long long nanoseconds = 0;

    // All three fields must match. A rewrite of the same size is still caught when its
    // modification time differs, even within one second.
    bool operator==(const FileState& o) const
    {
        return size == o.size && seconds == o.seconds && nanoseconds == o.nanoseconds;
    }
};

FileState stateOf(const struct stat& info)
{
    return {static_cast<long long>(info.st_size), static_cast<long long>(info.st_mtim.tv_sec),
            static_cast<long long>(info.st_mtim.tv_nsec)};
}

} // namespace

bool writeResourceRecord(const std::string& dir, const std::string& recordPath, std::string& error)
{
    DIR* listing = ::opendir(dir.c_str());
    if (!listing) {
        error = "cannot list " + dir + ": " + std::strerror(errno);
        return false;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(listing))
        names.push_back(entry->d_name);
    ::closedir(listing);
    // Sorting gives the same record for the same directory whatever order readdir returns.
    std::sort(names.begin(), names.end());

    std::ostringstream record;
    record << kHeader << '\n';
    for (const std::string& name : names) {
        struct stat info {};
        // "." and "..", subdirectories and names stat cannot read are skipped. stat follows links,
        // so a link to a regular file is recorded.
        if (::stat((dir + "/" + name).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        // The name is read back as the rest of its line, so spaces are fine, but a line break
        // would split the entry. The whole write is then refused before any file is touched.
        if (name.find('\n') != std::string::npos) {
            error = "cannot record a file name with a line break in " + dir;
            return false;
        }
        const FileState s = stateOf(info);
        record << s.size << ' ' << s.seconds << ' ' << s.nanoseconds << ' ' << name << '\n';
    }

    // The new record is written beside the old one and renamed over it, so a check never reads a
    // half-written record.
    const std::string temporary = recordPath + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << record.str();
        out.flush();
        if (!out) {
            error = "cannot write " + temporary + ": " + std::strerror(errno);
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), recordPath.c_str()) != 0) {
        error = "cannot rename " + temporary + " to " + recordPath + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::string resourceRecordMismatch(const std::string& dir, const std::string& recordPath)
{
    std::ifstream in(recordPath, std::ios::binary);
    if (!in)
        return "no record of an earlier generation (" + recordPath + ")";
    std::string line;
    if (!std::getline(in, line) || line != kHeader)
        return "the record " + recordPath + " is not one of this generator's";
    int files = 0;
    for (int lineNumber = 2; std::getline(in, line); ++lineNumber) {
        std::istringstream fields(line);
        FileState recorded;
        std::string name;
        fields >> recorded.size >> recorded.seconds >> recorded.nanoseconds;
        // Exactly one space must follow the three numbers, and the rest of the line is the name.
        // For example, "512 40 7 a b.png" gives size 512, 40 s, 7 ns and the name "a b.png"; an
        // empty name counts as damage.
        if (!fields || fields.get() != ' ' || !std::getline(fields, name) || name.empty())
            return "the record " + recordPath + " is damaged at line " + std::to_string(lineNumber);
        ++files;
        struct stat info {};
        if (::stat((dir + "/" + name).c_str(), &info) != 0)
            return name + (errno == ENOENT ? std::string(" is missing") : ": " + std::string(std::strerror(errno)));
        if (!S_ISREG(info.st_mode))
            return name + " is no regular file";
        if (!(stateOf(info) == recorded))
            return name + " has changed since it was generated";
    }
    // A header with no file lines is a mismatch, so an empty generation is never taken as up to
    // date.
    if (files == 0)
        return "the record " + recordPath + " names no file";
    return {};
}

} // namespace assetgen

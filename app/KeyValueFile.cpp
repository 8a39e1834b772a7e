#include "KeyValueFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CCCommon.h"
#include "CCTime.h"

using namespace cocos2d;

namespace {

std::string trim(const std::string& s)
{
    const char* blanks = " \t\r";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    const size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

bool exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

std::string directoryOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

bool KeyValueFile::parse(const std::string& text, Values& values)
{
    if (text.find('\0') != std::string::npos)
        return false;
    Values parsed;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            return false;
        const std::string key = trim(line.substr(0, eq));
        if (key.empty())
            return false;
        parsed[key] = trim(line.substr(eq + 1));
    }
    values.swap(parsed);
    return true;
}

std::string KeyValueFile::format(const Values& values)
{
    std::string text;
    for (const auto& [key, value] : values)
        text += key + "=" + value + "\n";
    return text;
}

KeyValueFile::ReadResult KeyValueFile::read(const std::string& path, Values& values)
{
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Damaged;
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    const bool failed = ferror(file) != 0;
    fclose(file);
    if (failed || !parse(text, values))
        return ReadResult::Damaged;
    return ReadResult::Ok;
}

bool KeyValueFile::writeDurably(const std::string& path, const Values& values)
{
    const std::string temp = path + ".tmp";
    const std::string text = format(values);
    FILE* file = fopen(temp.c_str(), "wb");
    if (!file) {
        CCLog("Cannot write %s: %s", temp.c_str(), strerror(errno));
        return false;
    }
    bool ok = fwrite(text.data(), 1, text.size(), file) == text.size();
    ok = fflush(file) == 0 && ok;
    ok = fsync(fileno(file)) == 0 && ok;
    ok = fclose(file) == 0 && ok;
    if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
        CCLog("Cannot write %s: %s", path.c_str(), strerror(errno));
        unlink(temp.c_str());
        return false;
    }
    // The rename itself must reach the disk too, or a power cut could bring the old file back.
    const int dir = open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

std::string KeyValueFile::keepAside(const std::string& path)
{
    cc_timeval now;
    CCTime::gettimeofdayCocos2d(&now, nullptr);
    const std::string base = path + ".damaged-" + std::to_string(now.tv_sec);
    std::string aside = base;
    for (int n = 1; exists(aside); ++n)
        aside = base + "-" + std::to_string(n);
    if (rename(path.c_str(), aside.c_str()) != 0)
        return std::string();
    return aside;
}

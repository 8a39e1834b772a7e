#pragma once
// Shared by the file-reader fuzz targets: one scratch data directory per process, emptied after
// every input and removed when the run ends, so that runs leave nothing behind. It lies in
// $FT_FUZZ_SCRATCH when set (CTest's runs check that directory is empty afterwards), else on a
// memory file system where there is one.
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

inline std::string fuzzScratchParent()
{
    const char* chosen = std::getenv("FT_FUZZ_SCRATCH");
    if (chosen && *chosen)
        return chosen;
    return access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
}

constexpr const char* kFuzzDirPrefix = "ft-fuzz-";

// A run that crashed ends without its exit handlers; the next run removes what it left.
inline void removeFuzzDirsOfEndedRuns(const std::string& parent)
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(parent, ec)) {
        const std::string name = entry.path().filename().string();
        const std::string prefix = kFuzzDirPrefix;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const long pid = std::stol(digits);
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)
            continue; // that run goes on
        std::filesystem::remove_all(entry.path(), ec);
    }
}

inline const std::string& fuzzDataDir()
{
    // Never destroyed: the exit handler below still needs it after static objects are gone.
    static const std::string& dir = *new std::string([] {
        const std::string parent = fuzzScratchParent();
        removeFuzzDirsOfEndedRuns(parent);
        const std::string path = parent + "/" + kFuzzDirPrefix + std::to_string(static_cast<long>(getpid()));
        if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            std::abort();
        // libFuzzer ends a run that reached its time or run limit with exit(), which runs this.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(fuzzDataDir(), ec);
        });
        return path + "/";
    }());
    return dir;
}

inline void writeFuzzFile(const std::string& path, const uint8_t* bytes, size_t size)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

// Removes whatever the reader left (damaged copies kept aside, the file itself).
inline void emptyFuzzDataDir()
{
    DIR* dir = opendir(fuzzDataDir().c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            unlink((fuzzDataDir() + name).c_str());
    }
    closedir(dir);
}

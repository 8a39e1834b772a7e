#pragma once
// Shared by the file-reader fuzz targets: one scratch data directory per process on a memory file
// system where there is one, emptied after every input so a long run leaves nothing behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>
#include <unistd.h>

inline const std::string& fuzzDataDir()
{
    static const std::string dir = [] {
        std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/ft-fuzz-XXXXXX" : "/tmp/ft-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern + "/";
    }();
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

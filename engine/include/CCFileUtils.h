#pragma once
#include <string>

namespace cocos2d {

// Where resources and the player's data live. The shell resolves both directories (options,
// environment, defaults) and hands them over; the engine reads no environment of the game's own.
class CCFileUtils {
public:
    static CCFileUtils* sharedFileUtils();
    static void purgeFileUtils();

    // The resource directory joined with the name; an absolute path is returned as it is. A name
    // that does not exist there is returned joined all the same (callers then fail to open it).
    std::string fullPathForFilename(const char* fileName);
    // The largest file read as a resource. The generated art's largest file (a hero's atlas) is
    // 0.6 MB, so this leaves a hundred times that for art made anew, and it is as much as the
    // image reader accepts decoded (64 MiB of pixels), which a compressed image file stays well
    // under. Without a cap a huge file in a resource's place was read whole, for seconds and
    // gigabytes, only to fail to decode.
    static constexpr unsigned long kMaxResourceBytes = 64UL * 1024 * 1024;

    // Whole file as a new[] buffer the caller delete[]s; null (size 0, a log line) when unreadable
    // or larger than kMaxResourceBytes.
    unsigned char* getFileData(const char* fullPath, const char* mode, unsigned long* size);
    bool isFileExist(const std::string& path);
    bool isAbsolutePath(const std::string& path);

    void setResourceDirectory(const std::string& dir);
    const std::string& getResourceDirectory() const { return m_resourceDir; }
    // The player's data directory, with a trailing slash; created on first use. The working
    // directory when the shell set none.
    std::string getWritablePath();
    void setWritablePath(const std::string& dir);

private:
    CCFileUtils();
    std::string m_resourceDir;
    std::string m_writablePath;
};

} // namespace cocos2d

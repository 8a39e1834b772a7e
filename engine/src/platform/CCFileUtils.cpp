#include "CCFileUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "CCCommon.h"
#include "DurableFile.h"

namespace cocos2d {

namespace {

CCFileUtils* s_sharedFileUtils = nullptr;

std::string withTrailingSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

std::string directoryOfExecutable()
{
    std::vector<char> buffer(4096);
    for (;;) {
        ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return std::string();
        if (static_cast<size_t>(length) < buffer.size()) {
            std::string exe(buffer.data(), static_cast<size_t>(length));
            size_t slash = exe.rfind('/');
            return slash == std::string::npos ? std::string(".") : exe.substr(0, slash == 0 ? 1 : slash);
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Used when the shell gave no directory: next to the executable.
std::string defaultResourceDirectory()
{
    std::string exeDir = directoryOfExecutable();
    if (exeDir.empty())
        return "Resources";
    return exeDir == "/" ? "/Resources" : exeDir + "/Resources";
}

bool makeDirectories(const std::string& path)
{
    std::string partial;
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        if (slash == std::string::npos)
            slash = path.size();
        partial = path.substr(0, slash);
        pos = slash + 1;
        if (partial.empty())
            continue;
        if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

CCFileUtils* CCFileUtils::sharedFileUtils()
{
    if (!s_sharedFileUtils)
        s_sharedFileUtils = new CCFileUtils();
    return s_sharedFileUtils;
}

void CCFileUtils::purgeFileUtils()
{
    delete s_sharedFileUtils;
    s_sharedFileUtils = nullptr;
}

CCFileUtils::CCFileUtils() : m_resourceDir(defaultResourceDirectory()) {}

std::string CCFileUtils::fullPathForFilename(const char* fileName)
{
    if (!fileName || !*fileName)
        return std::string();
    std::string name(fileName);
    if (isAbsolutePath(name) || m_resourceDir.empty())
        return name;
    return withTrailingSlash(m_resourceDir) + name;
}

unsigned char* CCFileUtils::getFileData(const char* fullPath, const char* /*mode*/, unsigned long* size)
{
    if (size)
        *size = 0;
    if (!fullPath || !*fullPath) {
        CCLog("CCFileUtils: cannot read a file without a name");
        return nullptr;
    }
    // Always read-only: a caller's "w" mode must never truncate a resource. Only a regular file is
    // read: a directory or a named pipe in a resource's place is refused without waiting on it,
    // and a file too large for any resource from its size, before a byte of it is read.
    std::unique_ptr<unsigned char[]> bytes;
    size_t length = 0;
    std::string error;
    switch (DurableFile::read(fullPath, kMaxResourceBytes, bytes, length, error)) {
    case DurableFile::ReadResult::Ok: break;
    case DurableFile::ReadResult::TooLarge:
        CCLog("CCFileUtils: refusing \"%s\": %s, more than any resource of the game (at most %lu MiB)", fullPath,
              error.c_str(), kMaxResourceBytes / (1024 * 1024));
        return nullptr;
    case DurableFile::ReadResult::Missing:
    case DurableFile::ReadResult::Failed:
        CCLog("CCFileUtils: cannot read \"%s\": %s", fullPath, error.c_str());
        return nullptr;
    }
    // An empty file is still a successful read: the buffer is valid (and unused).
    if (size)
        *size = static_cast<unsigned long>(length);
    return bytes.release();
}

bool CCFileUtils::isFileExist(const std::string& path)
{
    if (path.empty())
        return false;
    std::string full = isAbsolutePath(path) ? path : fullPathForFilename(path.c_str());
    struct stat info {};
    return stat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool CCFileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

void CCFileUtils::setResourceDirectory(const std::string& dir)
{
    m_resourceDir = dir.empty() ? defaultResourceDirectory() : dir;
}

std::string CCFileUtils::getWritablePath()
{
    // The shell decides where the player's data lives; without one, the working directory.
    if (m_writablePath.empty())
        m_writablePath = "./";
    // Checked on every call so a data directory removed while the game runs comes back.
    if (!makeDirectories(m_writablePath)) {
        static std::string s_reported;
        if (s_reported != m_writablePath) {
            s_reported = m_writablePath;
            CCLog("CCFileUtils: cannot create the data directory \"%s\": %s", m_writablePath.c_str(),
                  std::strerror(errno));
        }
    }
    return m_writablePath;
}

void CCFileUtils::setWritablePath(const std::string& dir) { m_writablePath = withTrailingSlash(dir); }

} // namespace cocos2d

#pragma once
// The things that can stand where a reader expects a file: a directory, a named pipe, a symbolic
// link loop. A reader must refuse each at once; one that waits on a pipe would hang its test, so
// the read runs on another thread and a stuck one is released (and reported) instead.
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

enum class NotAFile { Directory, NamedPipe, LinkLoop };

inline const NotAFile kEveryNotAFile[] = {NotAFile::Directory, NotAFile::NamedPipe, NotAFile::LinkLoop};

inline const char* notAFileName(NotAFile kind)
{
    switch (kind) {
    case NotAFile::Directory: return "a directory";
    case NotAFile::NamedPipe: return "a named pipe";
    case NotAFile::LinkLoop: return "a symbolic link loop";
    }
    return "?";
}

// The reason a reader gives for each.
inline const char* notAFileReason(NotAFile kind)
{
    switch (kind) {
    case NotAFile::Directory: return "Is a directory";
    case NotAFile::NamedPipe: return "not a regular file";
    case NotAFile::LinkLoop: return "Too many levels of symbolic links";
    }
    return "?";
}

// Puts one at path (whose directory exists); false when it cannot be made.
inline bool makeNotAFile(NotAFile kind, const std::string& path)
{
    std::error_code ec;
    switch (kind) {
    case NotAFile::Directory: return std::filesystem::create_directory(path, ec);
    case NotAFile::NamedPipe: return ::mkfifo(path.c_str(), 0600) == 0;
    case NotAFile::LinkLoop:
        std::filesystem::create_symlink(std::filesystem::path(path).filename(), path, ec);
        return !ec;
    }
    return false;
}

// Runs read on another thread and tells whether it returned without waiting (within a few seconds
// of wall time, which a refused file never comes near). A read stuck on the named pipe at
// pipePath is released by a writer opening and closing the pipe, so the test fails instead of
// hanging.
inline bool returnsWithoutWaiting(const std::string& pipePath, const std::function<void()>& read)
{
    std::future<void> done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
        done.get();
        return true;
    }
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        const int writer = ::open(pipePath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            ::close(writer);
    }
    done.get();
    return false;
}

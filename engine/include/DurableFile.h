#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace cocos2d {

// The one way the game's own files reach the disk and come back: whole-file reads with a size
// limit, and replacements that a crash or power cut at any moment leaves either old or new.
class DurableFile final {
public:
    enum class ReadResult { Ok, Missing, TooLarge, Failed };

    // Opens path for reading only if, its links followed, it is a regular file, and never waits
    // on the way: a named pipe or a device in a file's place would otherwise hang the reader
    // forever. The descriptor (the caller closes it), with the file's size in size if given; or -1
    // with errno kept (ENOENT when there is no file) and the reason in error, "not a regular file"
    // for a pipe, a socket or a device.
    static int openRegularFile(const std::string& path, std::string& error, size_t* size = nullptr);

    // Reads the whole file at path (links followed, opened as openRegularFile does) if it holds at
    // most maxBytes. On Failed, error holds the system's reason and errno is kept; on TooLarge,
    // the size found.
    static ReadResult read(const std::string& path, size_t maxBytes, std::string& data, std::string& error);
    // The same into a new[] buffer of at least one byte (size bytes of it read), for callers that
    // hand the bytes on as they are.
    static ReadResult read(const std::string& path, size_t maxBytes, std::unique_ptr<unsigned char[]>& data,
                           size_t& size, std::string& error);

    // Replaces the file at path with data: a temporary file beside the file the path finally names
    // (a symbolic link is followed, so the link and its target stay as they are), flushed, synced
    // and renamed over it, then the directory synced. The new file keeps the old one's mode. False
    // with the failed step and the system's reason in error; the old file is then untouched.
    static bool write(const std::string& path, const std::string& data, std::string& error);

    // The file a path names once symbolic links are followed; the file itself need not exist.
    static std::string resolveLinks(const std::string& path);
    // The temporary file a write of this process uses for path.
    static std::string temporaryPathFor(const std::string& path);

    // Removes the temporary files of writes that were cut short ("<name>.tmp-<pid>" beside the
    // file path names, written by a process that no longer runs). Returns how many were removed.
    static int removeStaleTemporaries(const std::string& path);
    // Removes the files of dir named "<prefix><pid>" whose process no longer runs. Returns how many.
    static int removeFilesOfEndedProcesses(const std::string& dir, const std::string& prefix);

    // Moves a damaged file out of the way as "<file>.damaged-<seconds>", never over an earlier
    // one. The file is the one path finally names: a symbolic link stays, and the next write
    // through it makes a fresh file where it points. Where that file cannot be moved, the link
    // itself is moved aside under that name, and the next write makes a fresh file in its place.
    // The new name, or empty (errno set) when nothing could be moved.
    static std::string keepAside(const std::string& path);

    // At most maxChars of text for a log line, marked when it was cut.
    static std::string excerpt(const std::string& text, size_t maxChars = 80);
};

} // namespace cocos2d

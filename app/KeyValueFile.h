#pragma once
#include <map>
#include <string>

// The small text files of the desktop platform services: "key=value" lines, read tolerantly
// (blank lines and '#' comments skipped, spaces around key and value trimmed) and written
// durably (temporary file, flush, fsync, rename).
class KeyValueFile final {
public:
    using Values = std::map<std::string, std::string>;

    enum class ReadResult { Ok, Missing, Damaged };

    // Parses text into values; false (values untouched) when a line is not "key=value" or the
    // text holds a NUL byte.
    static bool parse(const std::string& text, Values& values);
    static std::string format(const Values& values);

    // Reads and parses the file at path; values are only replaced on Ok.
    static ReadResult read(const std::string& path, Values& values);
    // Replaces the file at path with the values so that a crash at any moment leaves either the
    // old file or the new one. False (with a log line) when it cannot be written.
    static bool writeDurably(const std::string& path, const Values& values);
    // Renames a damaged file to "<path>.damaged-<seconds>" so a later write does not destroy it;
    // returns the new name, or empty when it could not be moved.
    static std::string keepAside(const std::string& path);
};

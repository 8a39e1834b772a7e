#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

// The small text files of the desktop platform services: "key=value" lines, read tolerantly
// (blank lines and '#' comments skipped, spaces around key and value trimmed, at most 1 MiB) and
// written durably through the engine's one durable-write helper.
class KeyValueFile final {
public:
    using Values = std::map<std::string, std::string>;

    enum class ReadResult { Ok, Missing, Damaged, TooLarge, Unreadable };

    // Larger files are refused unread: these files hold a handful of short lines.
    static constexpr size_t kMaxFileBytes = 1024 * 1024;

    // Parses text into values; false (values untouched) when a line is not "key=value" or the
    // text holds a NUL byte.
    static bool parse(const std::string& text, Values& values);
    // Like parse, but a line that is not "key=value" is left out and its number (from 1) put in
    // skippedLines; false only for a NUL byte.
    static bool parseSkippingBadLines(const std::string& text, Values& values, std::vector<int>& skippedLines);
    static std::string format(const Values& values);

    // Reads and parses the file at path; values are only replaced on Ok. With skippedLines, lines
    // that are not "key=value" are skipped and listed there instead of making the file Damaged.
    // On TooLarge and Unreadable, error says why.
    static ReadResult read(const std::string& path, Values& values, std::string& error,
                           std::vector<int>* skippedLines = nullptr);
    // Replaces the file at path with the values so that a crash at any moment leaves either the
    // old file or the new one. False (with a log line) when it cannot be written.
    static bool writeDurably(const std::string& path, const Values& values);
    // Renames a damaged file to "<file>.damaged-<seconds>" so a later write does not destroy it
    // (the file a symbolic link at path points to; the link stays); returns the new name, or empty
    // when it could not be moved.
    static std::string keepAside(const std::string& path);
};

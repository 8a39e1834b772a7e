/*
 * Parses and writes the key=value text of the small platform files and leaves disk access to
 * DurableFile. read fetches the text within kMaxFileBytes, maps DurableFile's outcomes onto its
 * own and then parses. writeDurably formats the map in key order and hands the text over whole.
 */
#include "KeyValueFile.h"

#include "CCCommon.h"
#include "DurableFile.h"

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

// Shared by both parsers: false at the first bad line unless skippedLines collects them.
bool parseLines(const std::string& text, KeyValueFile::Values& values, std::vector<int>* skippedLines)
{
    if (text.find('\0') != std::string::npos)
        return false;
    // Lines go into a separate map that replaces values only at the end, so a failed parse leaves
    // the caller's values as they were.
    KeyValueFile::Values parsed;
    std::vector<int> skipped;
    size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = trim(text.substr(start, end - start));
        start = end + 1;
        // Counted before the blank and comment checks, so skipped line numbers match the file's
        // own lines, counting from 1.
        ++lineNumber;
        if (line.empty() || line[0] == '#')
            continue;
        const size_t eq = line.find('=');
        // A line with no '=' gets an empty key, so it is a bad line just like "=value". Only the
        // first '=' splits: "a = b = c" gives key "a" and value "b = c".
        const std::string key = eq == std::string::npos ? std::string() : trim(line.substr(0, eq));
        if (key.empty()) {
            if (!skippedLines)
                return false;
            skipped.push_back(lineNumber);
            continue;
        }
        // A repeated key keeps its last value.
        parsed[key] = trim(line.substr(eq + 1));
    }
    values.swap(parsed);
    if (skippedLines)
        skippedLines->swap(skipped);
    return true;
}

} // namespace

bool KeyValueFile::parse(const std::string& text, Values& values) { return parseLines(text, values, nullptr); }

bool KeyValueFile::parseSkippingBadLines(const std::string& text, Values& values, std::vector<int>& skippedLines)
{
    return parseLines(text, values, &skippedLines);
}

std::string KeyValueFile::format(const Values& values)
{
    std::string text;
    for (const auto& [key, value] : values)
        text += key + "=" + value + "\n";
    return text;
}

KeyValueFile::ReadResult KeyValueFile::read(const std::string& path, Values& values, std::string& error,
                                            std::vector<int>* skippedLines)
{
    std::string text;
    switch (DurableFile::read(path, kMaxFileBytes, text, error)) {
    case DurableFile::ReadResult::Missing: return ReadResult::Missing;
    case DurableFile::ReadResult::TooLarge: return ReadResult::TooLarge;
    case DurableFile::ReadResult::Failed: return ReadResult::Unreadable;
    case DurableFile::ReadResult::Ok: break;
    }
    // Only a parse failure counts as Damaged; a missing or oversized file keeps its own result.
    if (!parseLines(text, values, skippedLines))
        return ReadResult::Damaged;
    return ReadResult::Ok;
}

bool KeyValueFile::writeDurably(const std::string& path, const Values& values)
{
    std::string error;
    if (!DurableFile::write(path, format(values), error)) {
        CCLog("Cannot write %s (%s)", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

std::string KeyValueFile::keepAside(const std::string& path) { return DurableFile::keepAside(path); }

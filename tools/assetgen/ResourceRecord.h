#pragma once
#include <string>

namespace assetgen {

// What a finished generation left in its output directory: the name, size and modification time of
// every file in it, one file a line. The build keeps it beside the directory and compares it on
// every build, so a file deleted or replaced since is noticed and the resources are generated again;
// comparing sizes and times reads no file, so a build that finds nothing changed stays quick.

// Writes the record of every regular file directly in dir to recordPath (through a temporary file
// renamed over it). False, with the reason in error, when the directory cannot be listed or the
// record cannot be written.
bool writeResourceRecord(const std::string& dir, const std::string& recordPath, std::string& error);

// How the directory differs from the record, such as "startButton-hd.png is missing", naming the
// first difference found; empty when every recorded file is there as recorded. A missing or
// unreadable record is a difference too. Files the record does not name are not looked at.
std::string resourceRecordMismatch(const std::string& dir, const std::string& recordPath);

} // namespace assetgen

#include "PlatformDefaults.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "DurableFile.h"
#include "KeyValueFile.h"

using namespace cocos2d;

namespace {

// The file's values; a damaged file is moved out of the way first so that the next write cannot
// destroy what is left of it.
KeyValueFile::Values readValues()
{
    KeyValueFile::Values values;
    const std::string path = PlatformDefaults::filePath();
    std::string error;
    const KeyValueFile::ReadResult result = KeyValueFile::read(path, values, error);
    if (result == KeyValueFile::ReadResult::Ok || result == KeyValueFile::ReadResult::Missing)
        return values;
    const char* problem = "are damaged";
    std::string reason;
    if (result == KeyValueFile::ReadResult::TooLarge) {
        problem = "are too large";
        reason = " (" + error + "; at most 1 MiB)";
    } else if (result == KeyValueFile::ReadResult::Unreadable) {
        problem = "cannot be read";
        reason = " (" + error + ")";
    }
    const std::string aside = KeyValueFile::keepAside(path);
    CCLog("Platform defaults %s %s%s; kept aside as %s, using defaults", path.c_str(), problem, reason.c_str(),
          aside.empty() ? "(could not be moved)" : aside.c_str());
    values.clear();
    return values;
}

} // namespace

std::string PlatformDefaults::filePath()
{
    return CCFileUtils::sharedFileUtils()->getWritablePath() + "platform-defaults.txt";
}

int32_t PlatformDefaults::getIntegerForKey(const char* key, int32_t defaultValue)
{
    const KeyValueFile::Values values = readValues();
    const auto found = values.find(key);
    if (found == values.end())
        return defaultValue;
    const char* text = found->second.c_str();
    char* end = nullptr;
    errno = 0;
    const long long number = strtoll(text, &end, 10);
    if (end == text || *end != '\0') {
        CCLog("Platform default \"%s\" is not a number (\"%s\"); using %d", key,
              DurableFile::excerpt(found->second).c_str(), defaultValue);
        return defaultValue;
    }
    // A number the counter cannot hold is kept as the nearest one it can: an edited count stays
    // the largest (or smallest) there is instead of falling back to a fresh start.
    if (errno == ERANGE || number < INT32_MIN || number > INT32_MAX) {
        const int32_t nearest = number < 0 ? INT32_MIN : INT32_MAX;
        CCLog("Platform default \"%s\" is beyond 32 bits (\"%s\"); using %d", key,
              DurableFile::excerpt(found->second).c_str(), nearest);
        return nearest;
    }
    return static_cast<int32_t>(number);
}

bool PlatformDefaults::setIntegerForKey(const char* key, int32_t value)
{
    KeyValueFile::Values values = readValues();
    values[key] = std::to_string(value);
    return KeyValueFile::writeDurably(filePath(), values);
}

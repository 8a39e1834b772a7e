#include "PlatformDefaults.h"

#include <cerrno>
#include <cstdlib>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "KeyValueFile.h"

using namespace cocos2d;

namespace {

// The file's values; a damaged file is moved out of the way first so that the next write cannot
// destroy what is left of it.
KeyValueFile::Values readValues()
{
    KeyValueFile::Values values;
    const std::string path = PlatformDefaults::filePath();
    if (KeyValueFile::read(path, values) == KeyValueFile::ReadResult::Damaged) {
        const std::string aside = KeyValueFile::keepAside(path);
        CCLog("Platform defaults %s are damaged; kept aside as %s, using defaults", path.c_str(),
              aside.empty() ? "(could not be moved)" : aside.c_str());
        values.clear();
    }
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
    if (end == text || *end != '\0' || errno == ERANGE) {
        CCLog("Platform default \"%s\" is not a number (\"%s\"); using %d", key, text, defaultValue);
        return defaultValue;
    }
    // Stored integers may be wider than the game's; they are narrowed as the platform does.
    return static_cast<int32_t>(number);
}

bool PlatformDefaults::setIntegerForKey(const char* key, int32_t value)
{
    KeyValueFile::Values values = readValues();
    values[key] = std::to_string(value);
    return KeyValueFile::writeDurably(filePath(), values);
}

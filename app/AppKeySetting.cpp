#include "AppKeySetting.h"

#include <cstdlib>

#include "CCCommon.h"

using namespace cocos2d;

namespace {

bool isLowerHex(const std::string& s, size_t digits)
{
    if (s.size() != digits)
        return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

} // namespace

std::string appKeySetting(const char* envName, const char* compiledDefault, size_t hexDigits)
{
    const char* value = getenv(envName);
    if (!value || !*value)
        return compiledDefault;
    if (!isLowerHex(value, hexDigits)) {
        CCLog("%s is not %zu lowercase hexadecimal digits; using the built-in key", envName, hexDigits);
        return compiledDefault;
    }
    return value;
}

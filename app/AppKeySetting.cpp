/*
 * Reads app keys from the environment with a format check, and masks long runs of lowercase hex
 * digits in log text.
 */
#include "AppKeySetting.h"

#include <cctype>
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
    // An unset or empty variable uses the default silently; only a malformed value is logged.
    if (!value || !*value)
        return compiledDefault;
    if (!isLowerHex(value, hexDigits)) {
        CCLog("%s is not %zu lowercase hexadecimal digits; using the built-in key", envName, hexDigits);
        return compiledDefault;
    }
    return value;
}

std::string maskAppKeys(const std::string& text)
{
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t j = i;
        // Finds the run of lowercase hex digits starting at i; it may be empty.
        while (j < text.size() && std::isxdigit(static_cast<unsigned char>(text[j])) &&
               !std::isupper(static_cast<unsigned char>(text[j])))
            ++j;
        // A run of 16 or more becomes "..." and its last four digits, so "key
        // aaaabbbbccccdddd9876" becomes "key ...9876". Shorter runs are copied unchanged.
        if (j - i >= 16) {
            out += "...";
            out.append(text, j - 4, 4);
        } else {
            out.append(text, i, j - i);
        }
        // When there is no run, the current character is copied so that the loop advances. The
        // character that ends a run is copied on the next pass.
        if (j < text.size() && j == i)
            out += text[j++];
        i = j;
    }
    return out;
}

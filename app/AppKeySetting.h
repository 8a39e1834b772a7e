#pragma once
#include <cstddef>
#include <string>

// The app key of a platform service: the environment variable envName when it holds exactly
// hexDigits lowercase hexadecimal digits, else the compiled-in default (a malformed value is
// logged and ignored).
std::string appKeySetting(const char* envName, const char* compiledDefault, size_t hexDigits);

#pragma once
#include <cstddef>
#include <string>

// The app key of a platform service: the environment variable envName when it holds exactly
// hexDigits lowercase hexadecimal digits, else the compiled-in default (a malformed value is
// logged and ignored).
std::string appKeySetting(const char* envName, const char* compiledDefault, size_t hexDigits);

// The text with every app key in it (a run of 16 or more lowercase hexadecimal digits) shortened
// to its last four digits, so logs never carry a whole key.
std::string maskAppKeys(const std::string& text);

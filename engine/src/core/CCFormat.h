#pragma once
#include <cstdarg>
#include <string>

namespace cocos2d {

// printf-style formatting into a std::string of any length; the log and CCString share it.
std::string ccFormatV(const char* format, va_list args);

} // namespace cocos2d

/*
 * Reference-counted string object. Every factory builds the text, wraps it in a new CCString and
 * hands it to the autorelease pool, so a caller that keeps it past the pool's drain must retain
 * it. Numeric views parse the text with atoi and atof, which give 0 for text that does not start
 * with a number.
 */
#include "CCString.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "CCFormat.h"

namespace cocos2d {

CCString* CCString::create(const std::string& s)
{
    CCString* result = new CCString(s);
    result->autorelease();
    return result;
}

CCString* CCString::createWithFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = ccFormatV(format, args);
    va_end(args);
    return create(text);
}

CCString* CCString::createWithData(const unsigned char* data, unsigned long length)
{
    // A null pointer gives an empty string whatever length says.
    if (!data)
        return create(std::string());
    return create(std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(length)));
}

int CCString::intValue() const { return std::atoi(m_sString.c_str()); }

// Parsed as a signed int and then cast, so "-1" wraps to the largest unsigned int.
unsigned int CCString::uintValue() const { return static_cast<unsigned int>(std::atoi(m_sString.c_str())); }

float CCString::floatValue() const { return static_cast<float>(std::atof(m_sString.c_str())); }

double CCString::doubleValue() const { return std::atof(m_sString.c_str()); }

bool CCString::boolValue() const
{
    if (m_sString.empty())
        return false;
    // Only "0" and "false" count as false, case-sensitively: "False", "no" and "0.0" are all true.
    return !(m_sString == "0" || m_sString == "false");
}

bool CCString::isEqual(const CCObject* other) const
{
    // Null and objects that are not CCStrings compare unequal.
    const CCString* text = dynamic_cast<const CCString*>(other);
    return text && text->m_sString == m_sString;
}

} // namespace cocos2d

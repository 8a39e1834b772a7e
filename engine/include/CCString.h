#pragma once
#include <string>
#include "CCObject.h"

namespace cocos2d {

// An immutable-looking text value that lives in engine arrays and dictionaries.
class CCString : public CCObject {
public:
    CCString() = default;
    explicit CCString(const std::string& s) : m_sString(s) {}
    static CCString* create(const std::string& s);
    static CCString* createWithFormat(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 1, 2)))
#endif
        ;
    static CCString* createWithData(const unsigned char* data, unsigned long length);

    // Numeric reads follow atoi/atof: leading number, 0 when there is none.
    int intValue() const;
    unsigned int uintValue() const;
    float floatValue() const;
    double doubleValue() const;
    bool boolValue() const;
    const char* getCString() const { return m_sString.c_str(); }
    unsigned int length() const { return static_cast<unsigned int>(m_sString.length()); }
    int compare(const char* other) const { return m_sString.compare(other); }
    bool isEqual(const CCObject* other) const override;

    std::string m_sString;
};

} // namespace cocos2d

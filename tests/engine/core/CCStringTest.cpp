/*
 * Checks CCString's numeric reads, which follow atoi and atof, its boolValue, and createWithFormat
 * for a short and a 5002-character result, with isEqual.
 */
#include <gtest/gtest.h>

#include <string>

#include "cocos2d.h"

using namespace cocos2d;

namespace {
struct NumericCase {
    const char* text;
    int intValue;
    float floatValue;
    bool boolValue;
};
} // namespace

TEST(CCStringTest, NumericReadsFollowAtoiAndAtof)
{
    // boolValue is false only for "", "0" and "false" here; "abc" reads as 0 yet is true.
    const NumericCase cases[] = {
        {"42", 42, 42.0f, true},  {"  -7px", -7, -7.0f, true}, {"3.75", 3, 3.75f, true},
        {"1e2", 1, 100.0f, true}, {"abc", 0, 0.0f, true},      {"", 0, 0.0f, false},
        {"0", 0, 0.0f, false},    {"false", 0, 0.0f, false},   {"true", 0, 0.0f, true},
    };
    for (const NumericCase& c : cases) {
        CCString text(c.text);
        EXPECT_EQ(c.intValue, text.intValue()) << c.text;
        EXPECT_FLOAT_EQ(c.floatValue, text.floatValue()) << c.text;
        EXPECT_EQ(c.boolValue, text.boolValue()) << c.text;
    }
}

TEST(CCStringTest, CreateWithFormatHandlesLongResults)
{
    // Starts from an empty pool; the pop at the end frees the autoreleased strings.
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_STREQ("hero-3:12.50", CCString::createWithFormat("hero-%d:%.2f", 3, 12.5)->getCString());
    const std::string big(5000, 'z');
    CCString* s = CCString::createWithFormat("<%s>", big.c_str());
    // 5000 characters plus the two angle brackets.
    EXPECT_EQ(5002u, s->length());
    EXPECT_TRUE(CCString("a").isEqual(CCString::create("a")));
    EXPECT_FALSE(CCString("a").isEqual(CCString::create("b")));
    CCPoolManager::sharedPoolManager()->pop();
}

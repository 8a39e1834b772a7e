/*
 * Tests CCDictionary's ownership of its values, its string and integer keys, and reading
 * property-list files. The fixture extends EngineFixture, and writeFile puts text into a file
 * under dataDir() and returns the path, so each parse test reads a real file from disk. Nested
 * dicts come back as CCDictionary, arrays as CCArray, and every leaf value, whether integer, real,
 * boolean or string, as a CCString.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "CoreTestNodes.h"
#include "EngineFixture.h"

using namespace cocos2d;

class CCDictionaryTest : public EngineFixture {
protected:
    std::string writeFile(const char* name, const std::string& text)
    {
        const std::string path = dataDir() + "/" + name;
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(CCDictionaryTest, ReplacingAValueReleasesTheOldOneAndKeepsTheSameOne)
{
    bool oldGone = false;
    coretest::Probe* old = new coretest::Probe(&oldGone);
    CCDictionary* dict = CCDictionary::create();
    dict->setObject(old, "k");
    // Setting the object the key already holds must not cost it its reference; after the release
    // below, the dictionary's is the only one left.
    dict->setObject(old, "k"); // same object again must survive
    old->release();
    EXPECT_FALSE(oldGone);
    // Replacing the value releases the old one, whose count reaches zero here.
    dict->setObject(CCString::create("new"), "k");
    EXPECT_TRUE(oldGone);

    // Integer key 7 sits beside string key "k", so the count is 2.
    dict->setObject(CCString::create("seven"), static_cast<intptr_t>(7));
    EXPECT_STREQ("seven", static_cast<CCString*>(dict->objectForKey(static_cast<intptr_t>(7)))->getCString());
    EXPECT_EQ(2u, dict->count());
    // A missing key gives an empty string object from valueForKey, not null.
    EXPECT_STREQ("", dict->valueForKey("missing")->getCString());
    dict->removeObjectForKey("k");
    EXPECT_EQ(nullptr, dict->objectForKey("k"));
}

TEST_F(CCDictionaryTest, ReadsNestedPropertyLists)
{
    const std::string path = writeFile("sheet.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>a.png</key>
        <dict><key>frame</key><string>{{0,0},{16,8}}</string><key>rotated</key><true/></dict>
    </dict>
    <key>list</key>
    <array><integer>3</integer><real>2.5</real><false/><string></string></array>
</dict>
</plist>)");
    CCDictionary* dict = CCDictionary::createWithContentsOfFile(path.c_str());
    ASSERT_NE(nullptr, dict);
    CCDictionary* frames = dynamic_cast<CCDictionary*>(dict->objectForKey("frames"));
    ASSERT_NE(nullptr, frames);
    CCDictionary* a = dynamic_cast<CCDictionary*>(frames->objectForKey("a.png"));
    ASSERT_NE(nullptr, a);
    EXPECT_STREQ("{{0,0},{16,8}}", a->valueForKey("frame")->getCString());
    // A true element is read as a string whose boolValue is true.
    EXPECT_TRUE(a->valueForKey("rotated")->boolValue());

    CCArray* list = dynamic_cast<CCArray*>(dict->objectForKey("list"));
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(4u, list->count());
    EXPECT_EQ(3, static_cast<CCString*>(list->objectAtIndex(0))->intValue());
    EXPECT_FLOAT_EQ(2.5f, static_cast<CCString*>(list->objectAtIndex(1))->floatValue());
    EXPECT_FALSE(static_cast<CCString*>(list->objectAtIndex(2))->boolValue());
    EXPECT_STREQ("", static_cast<CCString*>(list->objectAtIndex(3))->getCString());
}

TEST_F(CCDictionaryTest, BadFilesGiveNullAndALogLine)
{
    struct Case {
        const char* name;
        const char* text; // null: the file is not written
    };
    const Case cases[] = {
        {"missing.plist", nullptr},
        {"broken.plist", "<plist><dict><key>a</key><string>x</dict></plist>"},
        {"array-root.plist", "<plist><array><string>x</string></array></plist>"},
        {"key-without-value.plist", "<plist><dict><key>a</key></dict></plist>"},
    };
    for (const Case& c : cases) {
        // The missing case only builds the path, so nothing exists there to open.
        const std::string path = c.text ? writeFile(c.name, c.text) : dataDir() + "/" + c.name;
        std::vector<std::string> lines;
        // The sink is cleared before the loop body ends, since it captures a vector that is
        // destroyed each iteration.
        CCLogSetSink([&](const std::string& line) { lines.push_back(line); });
        EXPECT_EQ(nullptr, CCDictionary::createWithContentsOfFile(path.c_str())) << c.name;
        CCLogSetSink(nullptr);
        EXPECT_FALSE(lines.empty()) << c.name;
    }
}

#include <fontconfig/fontconfig.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/stat.h>

#include "FontResolver.h"
#include "NotAFile.h"
#include "RenderTestSupport.h"
#include "ScopedEnv.h"
#include "TextRenderer.h"

using namespace cocos2d;

namespace {

class CCLabelTTFTest : public RenderFixture {
protected:
    // How many pixels of the label, drawn alone at the design's centre, are lit.
    int litPixels(CCLabelTTF* label)
    {
        scene->removeAllChildrenWithCleanup(true);
        label->setPosition(240, 160);
        scene->addChild(label);
        renderFrame();
        int lit = 0;
        for (int y = 0; y < renderedHeight; ++y)
            for (int x = 0; x < renderedWidth; ++x)
                lit += atPixel(x, y).r > 128 ? 1 : 0;
        return lit;
    }
};

TEST_F(CCLabelTTFTest, ContentSizeFollowsTextOrBox)
{
    CCLabelTTF* fit = CCLabelTTF::create("关羽", "Verdana-Bold", 20);
    ASSERT_NE(nullptr, fit);
    EXPECT_GT(fit->getContentSize().width, 30);
    EXPECT_GT(fit->getContentSize().height, 15);
    EXPECT_EQ(fit->getContentSize().width, (float)fit->getTexture()->getPixelsWide());

    // The hub's labels: empty text in a fixed box, filled in later.
    CCLabelTTF* boxed = CCLabelTTF::create("", "Verdana-Bold", 12, CCSize(100, 12), kCCTextAlignmentLeft,
                                           kCCVerticalTextAlignmentCenter);
    EXPECT_EQ(CCSize(100, 12), boxed->getContentSize());
    boxed->setString("Lv12");
    EXPECT_EQ(100, boxed->getContentSize().width);
    EXPECT_GE(boxed->getContentSize().height, CCLabelTTF::create("Lv12", "Verdana-Bold", 12)->getContentSize().height);
    EXPECT_STREQ("Lv12", boxed->getString());
}

TEST_F(CCLabelTTFTest, TextLargerThanItsBoxKeepsEveryGlyphPixel)
{
    // The same text drawn freely and in a box too small for it (it wraps into three lines there):
    // both must light the same pixels.
    CCLabelTTF* unboxed = CCLabelTTF::create("关羽 Wy", "Verdana-Bold", 30);
    CCLabelTTF* boxed = CCLabelTTF::create("关羽 Wy", "Verdana-Bold", 30, CCSize(40, 10), kCCTextAlignmentCenter,
                                           kCCVerticalTextAlignmentCenter);
    EXPECT_GE(boxed->getContentSize().width, 40);
    EXPECT_GE(boxed->getContentSize().height, 2 * unboxed->getContentSize().height);

    const int freeLit = litPixels(unboxed);
    EXPECT_GT(freeLit, 500);
    EXPECT_NEAR(litPixels(boxed), freeLit, freeLit / 50);
}

TEST_F(CCLabelTTFTest, SetStringRendersOnlyWhenTheTextChanges)
{
    CCLabelTTF* label = CCLabelTTF::create("12", "Verdana-Bold", 12);
    CCTexture2D* first = label->getTexture();
    label->setString("12");
    EXPECT_EQ(first, label->getTexture());
    const float width = label->getContentSize().width;
    label->setString("12345");
    EXPECT_NE(first, label->getTexture());
    EXPECT_GT(label->getContentSize().width, width);
}

TEST_F(CCLabelTTFTest, TintColoursTheRenderedGlyphs)
{
    CCLabelTTF* label = CCLabelTTF::create("关羽", "Verdana-Bold", 40);
    label->setColor(ccc3(0, 153, 255));
    label->setPosition(240, 160);
    scene->addChild(label);
    renderFrame();
    // Every lit pixel of the label is the tint, at full strength inside the glyphs and fading at
    // their edges, never white.
    int lit = 0, full = 0;
    for (int y = 320 - 60; y < 320 + 60; ++y) {
        for (int x = 480 - 100; x < 480 + 100; ++x) {
            ccColor4B c = atPixel(x, y);
            if (c.b > 60) {
                ++lit;
                full += c.b > 245 ? 1 : 0;
                EXPECT_LT(c.r, 20) << x << "," << y;
                EXPECT_NEAR(c.g, c.b * 0.6, 12) << x << "," << y;
            }
        }
    }
    EXPECT_GT(lit, 200);
    EXPECT_GT(full, 100);
}

// Labels whose font fontconfig's cache still names although its file is gone or no longer a
// regular file: a user's private configuration whose cache was built with the real font, the font
// then replaced and the folder's time put back, so that fontconfig trusts its cache.
class CCLabelTTFStaleFontTest : public CCLabelTTFTest {
protected:
    void TearDown() override
    {
        m_config.reset();
        FcInitReinitialize();
        TextRenderer::closeFonts();
        CCLabelTTFTest::TearDown();
    }
    // A folder with two copies of the real font, the one the family names first and a spare, and
    // fontconfig reading it alone. The path of the first.
    std::string usePrivateFonts(const std::string& dir, const std::string& realFont, const std::string& family)
    {
        namespace fs = std::filesystem;
        fs::create_directories(dir + "/fonts");
        const std::string named = dir + "/fonts/named.ttc";
        fs::copy_file(realFont, named);
        fs::copy_file(realFont, dir + "/fonts/spare.ttc");
        std::ofstream(dir + "/fonts.conf")
            << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" << dir << "/fonts</dir>\n  <cachedir>" << dir
            << "/cache</cachedir>\n  <match target=\"scan\">\n    <test name=\"file\"><string>" << named
            << "</string></test>\n    <edit name=\"family\" mode=\"assign_replace\"><string>" << family
            << "</string></edit>\n"
            << "  </match>\n</fontconfig>\n";
        m_config.emplace("FONTCONFIG_FILE", dir + "/fonts.conf");
        reloadFonts();
        return named;
    }
    static void reloadFonts()
    {
        FcInitReinitialize();
        TextRenderer::closeFonts();
    }

private:
    std::optional<ScopedEnv> m_config;
};

// The battle's first label waited forever on a named pipe in the font's place. Whatever stands
// there now is refused at once, and the label is drawn in the next font, as if the first had never
// been installed.
TEST_F(CCLabelTTFStaleFontTest, FontThatIsNoRegularFileGivesWayToTheNextOneAtOnce)
{
    ResolvedFont real;
    ASSERT_TRUE(FontResolver::resolve("Verdana-Bold", real));
    const int expected = litPixels(CCLabelTTF::create("关羽", "Verdana-Bold", 30));
    ASSERT_GT(expected, 300);

    const auto larger = [](const std::string& path) {
        std::ofstream(path).close();
        std::error_code error;
        std::filesystem::resize_file(path, 300u << 20, error); // sparse: takes no room
        return !error;
    };
    const struct Case {
        const char* what;
        std::function<bool(const std::string&)> put; // what stands in the font's place
        const char* reason;
    } cases[] = {
        {"a named pipe", [](const std::string& p) { return makeNotAFile(NotAFile::NamedPipe, p); },
         "not a regular file"},
        {"a directory", [](const std::string& p) { return makeNotAFile(NotAFile::Directory, p); }, "Is a directory"},
        {"a symbolic link loop", [](const std::string& p) { return makeNotAFile(NotAFile::LinkLoop, p); },
         "Too many levels of symbolic links"},
        {"a file larger than any font", larger, "314572800 bytes, larger than any font"},
        {"nothing", [](const std::string&) { return true; }, "No such file or directory"},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = dataDir() + "/fontconfig-" + std::to_string(round);
        const std::string family = "Stale" + std::to_string(round++), fontName = family + "-Bold";
        const std::string named = usePrivateFonts(dir, real.path, family);
        ResolvedFont first;
        ASSERT_TRUE(FontResolver::resolve(fontName, first));
        ASSERT_EQ(first.path, named) << "the set-up's font is fontconfig's match";

        struct stat folder {};
        ASSERT_EQ(::stat((dir + "/fonts").c_str(), &folder), 0);
        std::filesystem::remove(named);
        ASSERT_TRUE(c.put(named));
        const struct timespec times[2] = {folder.st_atim, folder.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, (dir + "/fonts").c_str(), times, 0), 0);
        reloadFonts();
        ASSERT_TRUE(FontResolver::resolve(fontName, first));
        ASSERT_EQ(first.path, named) << "fontconfig still trusts its cache";

        CCLabelTTF* label = nullptr;
        EXPECT_TRUE(returnsWithoutWaiting(named, [&] { label = CCLabelTTF::create("关羽", fontName.c_str(), 30); }));
        ASSERT_NE(label, nullptr);
        EXPECT_NEAR(litPixels(label), expected, expected / 50) << "drawn in the spare copy of the font";
        EXPECT_EQ(logLinesContaining("TextRenderer: cannot open font " + named + ": " + c.reason), 1);
        // Refused once: the next label goes straight to the spare.
        EXPECT_TRUE(returnsWithoutWaiting(named, [&] { CCLabelTTF::create("张飞", fontName.c_str(), 30); }));
        EXPECT_EQ(logLinesContaining(named), 1);
    }
}

// A four-cell digit strip of distinct colours, written per test.
class CCLabelAtlasTest : public RenderFixture {
protected:
    // Four 10 x 12 cells for '0' to '3': red, green, blue, white.
    std::string strip()
    {
        return writePng("digits.png", 40, 12, [](int x, int) {
            static const ccColor4B cells[4] = {rgba(255, 0, 0), rgba(0, 255, 0), rgba(0, 0, 255), rgba(255, 255, 255)};
            return cells[x / 10];
        });
    }
};

TEST_F(CCLabelAtlasTest, ContentSizeIsLengthTimesCell)
{
    CCLabelAtlas* label = CCLabelAtlas::create("123", strip().c_str(), 10, 12, '0');
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(CCSize(30, 12), label->getContentSize());
    label->setString("1234567");
    EXPECT_EQ(CCSize(70, 12), label->getContentSize());
    label->setString("");
    EXPECT_EQ(CCSize(0, 12), label->getContentSize());
}

TEST_F(CCLabelAtlasTest, CharactersShowTheirCellsLeftToRight)
{
    // "2", "0", a character outside the strip, "3", "1".
    CCLabelAtlas* label = CCLabelAtlas::create("20x31", strip().c_str(), 10, 12, '0');
    EXPECT_EQ(CCPointZero, label->getAnchorPoint());
    label->setPosition(240, 160); // placed by its bottom-left corner: cells from x 240 up, y 160 to 172
    scene->addChild(label);
    renderFrame();
    const ccColor4B expected[5] = {rgba(0, 0, 255), rgba(255, 0, 0), rgba(0, 0, 0), rgba(255, 255, 255),
                                   rgba(0, 255, 0)};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(colorNear(atDesign(240.0f + 10 * i + 5, 166), expected[i])) << "cell " << i;
    EXPECT_TRUE(colorNear(atDesign(240.0f + 10 * 5 + 3, 166), rgba(0, 0, 0)));
    // Nothing below or left of the corner.
    EXPECT_TRUE(colorNear(atDesign(240 + 5, 157), rgba(0, 0, 0)));
    EXPECT_TRUE(colorNear(atDesign(237, 166), rgba(0, 0, 0)));
}

TEST_F(CCLabelAtlasTest, MissingStripLogsAndDrawsNothing)
{
    CCLabelAtlas* label = CCLabelAtlas::create("12", "no_such_strip-hd.png", 17, 24, '0');
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(CCSize(34, 24), label->getContentSize());
    EXPECT_EQ(1, logLinesContaining("no_such_strip-hd.png"));
    label->setPosition(240, 160);
    scene->addChild(label);
    renderFrame();
    EXPECT_TRUE(colorNear(atDesign(240, 160), rgba(0, 0, 0)));
}

} // namespace

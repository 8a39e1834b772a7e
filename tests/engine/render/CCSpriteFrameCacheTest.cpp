/*
 * Tests the shared sprite frame cache's reading of plist sheets. kSheet is a format-2 sheet with
 * three frames on one 64 x 32 texture named pad.png. SetUp writes that texture, red on the left
 * half and blue on the right, into a sheets folder under the data directory. writeSheet puts a
 * given text beside it and returns the path. Each test loads a sheet with addSpriteFramesWithFile
 * and then looks frames up by name. The broken-sheet cases change kSheet by string edits, so each
 * case differs from the good sheet in one spot.
 */
#include <filesystem>
#include <fstream>

#include "RenderTestSupport.h"

using namespace cocos2d;

namespace {

// A sheet as the asset generator writes it: format 2, texture named in the metadata.
const char* const kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>buttonBg</key>
        <dict>
            <key>frame</key><string>{{0,0},{32,32}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{32,32}</string>
        </dict>
        <key>buttonPressed</key>
        <dict>
            <key>frame</key><string>{{32,0},{32,32}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{32,32}</string>
        </dict>
        <key>stickBlock</key>
        <dict>
            <key>frame</key><string>{{0, 0}, {16, 24}}</string>
            <key>offset</key><string>{1,-2}</string>
            <key>rotated</key><true/>
            <key>sourceSize</key><string>{20,30}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>textureFileName</key><string>pad.png</string>
        <key>size</key><string>{64,32}</string>
    </dict>
</dict>
</plist>
)";

// A sheet directory in the test's data directory with the sheet's two-colour texture.
class CCSpriteFrameCacheTest : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        // frames is the process-wide cache, not a fresh one per test.
        frames = CCSpriteFrameCache::sharedSpriteFrameCache();
        sheetDir = dataDir() + "/sheets";
        std::filesystem::create_directories(sheetDir);
        // Left half red, right half blue.
        writePng("sheets/pad.png", 64, 32, [](int x, int) { return x < 32 ? rgba(255, 0, 0) : rgba(0, 0, 255); });
    }
    // Overwrites any earlier file of the same name. ASheetIsReadOnce relies on this to change a
    // sheet that was already loaded.
    std::string writeSheet(const std::string& name, const std::string& text)
    {
        const std::string path = sheetDir + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    std::string sheetDir;
    CCSpriteFrameCache* frames = nullptr;
};

TEST_F(CCSpriteFrameCacheTest, ReadsFramesOfAFormat2Sheet)
{
    frames->addSpriteFramesWithFile(writeSheet("pad.plist", kSheet).c_str());
    CCSpriteFrame* bg = frames->spriteFrameByName("buttonBg");
    CCSpriteFrame* pressed = frames->spriteFrameByName("buttonPressed");
    CCSpriteFrame* stick = frames->spriteFrameByName("stickBlock");
    ASSERT_TRUE(bg && pressed && stick);
    // buttonPressed starts at x 32, so it covers exactly the blue half of pad.png.
    EXPECT_TRUE(pressed->getRect().equals(CCRect(32, 0, 32, 32)));
    EXPECT_FALSE(pressed->isRotated());
    // The texture sits beside the sheet, named by the metadata, and every frame shares it.
    ASSERT_NE(nullptr, bg->getTexture());
    EXPECT_EQ(64u, bg->getTexture()->getPixelsWide());
    EXPECT_EQ(bg->getTexture(), pressed->getTexture());
    // For the rotated frame, the rect keeps the sheet's stored 16 x 24. The untrimmed 20 x 30 size
    // and the (1, -2) offset are kept separately.
    EXPECT_TRUE(stick->getRect().equals(CCRect(0, 0, 16, 24)));
    EXPECT_TRUE(stick->isRotated());
    EXPECT_EQ(CCPoint(1, -2), stick->getOffset());
    EXPECT_EQ(CCSize(20, 30), stick->getOriginalSize());
}

TEST_F(CCSpriteFrameCacheTest, FrameNamesWorkWithOrWithoutPngAndUnknownNamesLog)
{
    frames->addSpriteFramesWithFile(writeSheet("pad.plist", kSheet).c_str());
    CCSpriteFrame* bg = frames->spriteFrameByName("buttonBg");
    // A lookup with ".png" added returns the same frame object as the bare name.
    EXPECT_EQ(bg, frames->spriteFrameByName("buttonBg.png"));
    const size_t before = logLines().size();
    EXPECT_EQ(nullptr, frames->spriteFrameByName("button1Bg"));
    // A miss logs exactly one line, and that line names the key that was asked for.
    ASSERT_EQ(before + 1, logLines().size());
    EXPECT_NE(std::string::npos, logLines().back().find("button1Bg"));
}

TEST_F(CCSpriteFrameCacheTest, SheetWithoutTextureNameUsesItsOwnNameAsPng)
{
    std::string sheet = kSheet;
    const std::string line = "<key>textureFileName</key><string>pad.png</string>";
    // Removes the metadata's textureFileName entry. The texture path must then come from the
    // sheet's own path: sheets/pad.plist gives sheets/pad.png.
    sheet.erase(sheet.find(line), line.size());
    frames->addSpriteFramesWithFile(writeSheet("pad.plist", sheet).c_str());
    CCSpriteFrame* bg = frames->spriteFrameByName("buttonBg");
    ASSERT_NE(nullptr, bg);
    EXPECT_EQ(sheetDir + "/pad.png", bg->getTexture()->getPath());
}

TEST_F(CCSpriteFrameCacheTest, ASheetIsReadOnce)
{
    const std::string path = writeSheet("pad.plist", kSheet);
    frames->addSpriteFramesWithFile(path.c_str());
    CCSpriteFrame* first = frames->spriteFrameByName("buttonBg");
    // The sheet now holds no frames. Loading it again would log an error, so a log with no new
    // lines shows that the file was not read.
    writeSheet("pad.plist", "<plist><dict></dict></plist>"); // a second read would now fail loudly
    const size_t before = logLines().size();
    frames->addSpriteFramesWithFile(path.c_str());
    EXPECT_EQ(before, logLines().size());
    // The frame from the first load is still cached under the same pointer.
    EXPECT_EQ(first, frames->spriteFrameByName("buttonBg"));
}

TEST_F(CCSpriteFrameCacheTest, BrokenSheetsLogAndAddNothing)
{
    // Each case must log at least one line and leave buttonBg out of the cache. Only the first
    // occurrence of "<integer>2" or "pad.png" is replaced; in kSheet each appears once, in the
    // metadata.
    struct Case {
        const char* name;
        std::string text; // empty: no file at all
    } cases[] = {
        {"missing.plist", ""},
        {"notxml.plist", "{ this is not a property list"},
        {"noframes.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
        {"format3.plist", std::string(kSheet).replace(std::string(kSheet).find("<integer>2"), 10, "<integer>3")},
        {"notexture.plist", std::string(kSheet).replace(std::string(kSheet).find("pad.png"), 7, "nothere.png")},
    };
    for (const Case& c : cases) {
        std::string path = sheetDir + "/" + c.name;
        // For missing.plist nothing is written, so the path names a file that does not exist.
        if (!c.text.empty())
            writeSheet(c.name, c.text);
        const size_t before = logLines().size();
        frames->addSpriteFramesWithFile(path.c_str());
        EXPECT_GT(logLines().size(), before) << c.name;
        // buttonBg must still be absent here, so no broken case may add frames.
        EXPECT_EQ(nullptr, frames->spriteFrameByName("buttonBg")) << c.name;
    }
}

TEST_F(CCSpriteFrameCacheTest, SpriteFromFrameNameShowsItsRectangle)
{
    frames->addSpriteFramesWithFile(writeSheet("pad.plist", kSheet).c_str());
    // The sprite takes the frame's 32 x 32 size. Centred on (240, 160), it spans 224..256 by
    // 144..176, and (227, 147) lies 3 points inside its bottom-left corner.
    CCSprite* sprite = CCSprite::createWithSpriteFrameName("buttonPressed");
    EXPECT_EQ(CCSize(32, 32), sprite->getContentSize());
    sprite->setPosition(240, 160);
    scene->addChild(sprite);
    renderFrame();
    EXPECT_TRUE(colorNear(atDesign(240, 160), rgba(0, 0, 255)));
    EXPECT_TRUE(colorNear(atDesign(227, 147), rgba(0, 0, 255)));

    // Showing another frame of the sheet switches the rectangle (as frame animations do).
    sprite->setDisplayFrame(frames->spriteFrameByName("buttonBg"));
    // setDisplayFrame swaps the shown rectangle to the red half, and isFrameDisplayed confirms
    // that buttonBg is now the shown frame.
    EXPECT_TRUE(sprite->isFrameDisplayed(frames->spriteFrameByName("buttonBg")));
    renderFrame();
    EXPECT_TRUE(colorNear(atDesign(240, 160), rgba(255, 0, 0)));
}

TEST_F(CCSpriteFrameCacheTest, UnusedFramesCanBeDropped)
{
    frames->addSpriteFramesWithFile(writeSheet("pad.plist", kSheet).c_str());
    // Popping the pool drops the frames' autorelease references, so the cache holds the only
    // reference to any frame nobody retained.
    CCPoolManager::sharedPoolManager()->pop(); // the frames' own autorelease references
    CCSpriteFrame* kept = frames->spriteFrameByName("buttonBg");
    kept->retain();
    // Only frames with no holder but the cache are dropped. The retained buttonBg stays and
    // buttonPressed goes.
    frames->removeUnusedSpriteFrames();
    EXPECT_EQ(kept, frames->spriteFrameByName("buttonBg"));
    EXPECT_EQ(nullptr, frames->spriteFrameByName("buttonPressed"));
    // Balances the retain above.
    kept->release();
}

} // namespace

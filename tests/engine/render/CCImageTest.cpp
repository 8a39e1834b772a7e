#include <algorithm>
#include <fstream>

#include "RenderTestSupport.h"

using namespace cocos2d;

namespace {

// Pixels with visible ink (alpha) and where their weight lies.
struct Ink {
    int count = 0;
    double cx = 0, cy = 0;
    int rows = 0;  // rows that hold any ink
    int bands = 0; // runs of inked rows separated by empty ones (text lines)
};

Ink inkOf(const CCImage& image)
{
    Ink ink;
    const auto& d = image.getData();
    bool previousRowInked = false;
    for (int y = 0; y < image.getHeight(); ++y) {
        bool rowInked = false;
        for (int x = 0; x < image.getWidth(); ++x) {
            if (d[(static_cast<size_t>(y) * image.getWidth() + x) * 4 + 3] > 100) {
                ++ink.count;
                ink.cx += x;
                ink.cy += y;
                rowInked = true;
            }
        }
        ink.rows += rowInked ? 1 : 0;
        if (rowInked && !previousRowInked)
            ++ink.bands;
        previousRowInked = rowInked;
    }
    if (ink.count) {
        ink.cx /= ink.count;
        ink.cy /= ink.count;
    }
    return ink;
}

CCImage* textImage(const char* text, int w, int h, CCTextAlignment ha = kCCTextAlignmentCenter,
                   CCVerticalTextAlignment va = kCCVerticalTextAlignmentTop, const char* font = "Verdana-Bold",
                   float size = 20)
{
    CCImage* image = new CCImage();
    image->autorelease();
    EXPECT_TRUE(image->initWithString(text, w, h, ha, va, font, size)) << text;
    return image;
}

using CCImageTest = RenderFixture;

TEST_F(CCImageTest, PngRoundTripKeepsSizeAndStraightAlpha)
{
    // Half-transparent pixels must come back unpremultiplied, or tints and fades go dark.
    const std::string path =
        writePng("rt.png", 7, 3, [](int x, int y) { return rgba(x * 30, y * 100, 200, x == 0 ? 0 : 128); });
    CCImage* image = new CCImage();
    image->autorelease();
    ASSERT_TRUE(image->initWithImageFile(path.c_str()));
    EXPECT_EQ(7, image->getWidth());
    EXPECT_EQ(3, image->getHeight());
    const auto& d = image->getData();
    ASSERT_EQ(7u * 3 * 4, d.size());
    const uint8_t* p = &d[(2 * 7 + 5) * 4]; // x 5, y 2
    EXPECT_EQ(150, p[0]);
    EXPECT_EQ(200, p[1]);
    EXPECT_EQ(200, p[2]);
    EXPECT_EQ(128, p[3]);
    EXPECT_EQ(0, d[3]);
}

TEST_F(CCImageTest, JpegDecodesOpaque)
{
    // The hub's background is the game's one JPEG.
    const std::string path = CCFileUtils::sharedFileUtils()->fullPathForFilename("start_bg.jpg");
    CCImage* image = new CCImage();
    image->autorelease();
    ASSERT_TRUE(image->initWithImageFile(path.c_str())) << path;
    EXPECT_GT(image->getWidth(), 0);
    EXPECT_GT(image->getHeight(), 0);
    EXPECT_EQ(255, image->getData()[3]);
}

TEST_F(CCImageTest, UnreadableFilesFailWithALogLine)
{
    const std::string garbage = dataDir() + "/garbage.png";
    std::ofstream(garbage) << "this is not an image";
    for (const std::string& path : {garbage, dataDir() + "/absent.png"}) {
        CCImage* image = new CCImage();
        const size_t before = logLines().size();
        EXPECT_FALSE(image->initWithImageFile(path.c_str())) << path;
        EXPECT_EQ(before + 1, logLines().size()) << path;
        EXPECT_EQ(0, image->getWidth());
        image->release();
    }
}

TEST_F(CCImageTest, ChineseTextDrawsDistinctGlyphsInWhite)
{
    // A font without Chinese would draw the same empty box for both characters.
    CCImage* guan = textImage("关", 40, 30);
    CCImage* yu = textImage("羽", 40, 30);
    ASSERT_EQ(guan->getData().size(), yu->getData().size());
    EXPECT_GT(inkOf(*guan).count, 20);
    size_t differing = 0;
    for (size_t i = 3; i < guan->getData().size(); i += 4)
        differing += (guan->getData()[i] > 100) != (yu->getData()[i] > 100) ? 1 : 0;
    EXPECT_GT(differing, 20u);

    CCImage* both = textImage("关羽", 0, 0);
    EXPECT_GT(inkOf(*both).count, 40);
    EXPECT_GT(both->getWidth(), textImage("关", 0, 0)->getWidth());
    // White glyphs: the colour comes from the sprite's tint.
    for (size_t i = 0; i < both->getData().size(); i += 4) {
        if (both->getData()[i + 3] > 0) {
            ASSERT_EQ(255, both->getData()[i]);
        }
    }
}

TEST_F(CCImageTest, BoldFontNameDrawsHeavierThanRegular)
{
    Ink bold = inkOf(*textImage("关羽张飞", 0, 0, kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop, "Verdana-Bold"));
    Ink regular = inkOf(*textImage("关羽张飞", 0, 0, kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop, "Verdana"));
    EXPECT_GT(bold.count, regular.count * 11 / 10);
}

TEST_F(CCImageTest, FontSizeIsPixelHeight)
{
    for (float size : {10.0f, 20.0f, 40.0f}) {
        CCImage* image = textImage("Lv", 0, 0, kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop, "Verdana-Bold", size);
        EXPECT_GE(image->getHeight(), size * 0.9f) << size;
        EXPECT_LE(image->getHeight(), size * 1.6f) << size;
    }
}

TEST_F(CCImageTest, BoxSetsTheLeastImageSizeAndEmptyTextIsTransparent)
{
    // A box lower than the text grows to the text's height instead of cutting the glyphs.
    CCImage* boxed = textImage("关羽", 100, 12, kCCTextAlignmentLeft, kCCVerticalTextAlignmentCenter);
    CCImage* fit = textImage("关羽", 0, 0);
    EXPECT_EQ(100, boxed->getWidth());
    EXPECT_GT(fit->getHeight(), 12);
    EXPECT_EQ(fit->getHeight(), boxed->getHeight());
    EXPECT_EQ(inkOf(*fit).count, inkOf(*boxed).count);
    CCImage* tall = textImage("关羽", 100, 60);
    EXPECT_EQ(60, tall->getHeight());

    CCImage* emptyBox = textImage("", 100, 12);
    EXPECT_EQ(100, emptyBox->getWidth());
    EXPECT_EQ(12, emptyBox->getHeight());
    EXPECT_EQ(0, inkOf(*emptyBox).count);

    CCImage* emptyFit = textImage("", 0, 0);
    EXPECT_EQ(0, emptyFit->getWidth() * emptyFit->getHeight());
}

TEST_F(CCImageTest, BoxWidthWrapsChineseIntoLines)
{
    // Glyphs like 关 have empty rows of their own, so lines are counted by the image height.
    const int line = textImage("关", 0, 0)->getHeight();
    CCImage* oneLine = textImage("关羽张飞赵云", 0, 0);
    EXPECT_EQ(line, oneLine->getHeight());
    CCImage* wrapped = textImage("关羽张飞赵云", 45, 0, kCCTextAlignmentLeft); // two characters fit a line
    EXPECT_EQ(45, wrapped->getWidth());
    EXPECT_EQ(3 * line, wrapped->getHeight());
    // No character is lost to the wrapping.
    EXPECT_NEAR(inkOf(*oneLine).count, inkOf(*wrapped).count, inkOf(*oneLine).count / 20);

    // Narrower than one glyph: one character per line rather than an endless loop or lost text.
    EXPECT_EQ(3 * line, textImage("关羽张", 5, 0, kCCTextAlignmentLeft)->getHeight());
    // An explicit line break always starts a new line.
    EXPECT_EQ(2 * line, textImage("关\n羽", 0, 0)->getHeight());
}

TEST_F(CCImageTest, LatinTextWrapsAtSpaces)
{
    // "ab ab" fits neither on one line nor splits a word: two lines of equal ink.
    CCImage* word = textImage("ab", 0, 0, kCCTextAlignmentLeft);
    CCImage* wrapped = textImage("ab ab", word->getWidth() + 4, 0, kCCTextAlignmentLeft);
    Ink ink = inkOf(*wrapped);
    EXPECT_EQ(2, ink.bands);
    EXPECT_NEAR(2 * inkOf(*word).count, ink.count, 4);
}

struct AlignCase {
    CCTextAlignment h;
    CCVerticalTextAlignment v;
    double minX, maxX, minY, maxY; // where the ink's centre must fall in a 200 x 80 box
};

class CCImageAlignTest : public RenderFixture, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(CCImageAlignTest, TextSitsWhereTheAlignmentsPutIt)
{
    const AlignCase& c = GetParam();
    Ink ink = inkOf(*textImage("关", 200, 80, c.h, c.v));
    ASSERT_GT(ink.count, 0);
    EXPECT_GE(ink.cx, c.minX);
    EXPECT_LE(ink.cx, c.maxX);
    EXPECT_GE(ink.cy, c.minY);
    EXPECT_LE(ink.cy, c.maxY);
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, CCImageAlignTest,
    ::testing::Values(AlignCase{kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop, 0, 25, 0, 25},
                      AlignCase{kCCTextAlignmentCenter, kCCVerticalTextAlignmentTop, 88, 112, 0, 25},
                      AlignCase{kCCTextAlignmentRight, kCCVerticalTextAlignmentTop, 175, 200, 0, 25},
                      AlignCase{kCCTextAlignmentLeft, kCCVerticalTextAlignmentCenter, 0, 25, 30, 50},
                      AlignCase{kCCTextAlignmentCenter, kCCVerticalTextAlignmentBottom, 88, 112, 55, 80},
                      AlignCase{kCCTextAlignmentRight, kCCVerticalTextAlignmentBottom, 175, 200, 55, 80}));

} // namespace

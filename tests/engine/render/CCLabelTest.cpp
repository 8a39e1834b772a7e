#include "RenderTestSupport.h"

using namespace cocos2d;

namespace {

using CCLabelTTFTest = RenderFixture;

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

    auto litPixels = [&](CCLabelTTF* label) {
        scene->removeAllChildrenWithCleanup(true);
        label->setPosition(240, 160);
        scene->addChild(label);
        renderFrame();
        int lit = 0;
        for (int y = 0; y < renderedHeight; ++y)
            for (int x = 0; x < renderedWidth; ++x)
                lit += atPixel(x, y).r > 128 ? 1 : 0;
        return lit;
    };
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

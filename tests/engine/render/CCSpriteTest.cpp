/*
 * Tests sprite creation, texture rects, blend handling and rendering through a headless renderer.
 * Missing inputs must give a sprite with the blank texture and at most one log line. A
 * parameterised table draws a four-colour 40 x 40 image over a grey backdrop and checks each
 * quadrant's colour after one setting is applied. Other tests render, change the texture's pixels
 * or replace the view, then render again, to show that the texture is uploaded anew. The probes
 * use design points through atDesign, or frame pixels through atPixel where the phone's doubled
 * 960 x 640 frame matters.
 */
#include <functional>

#include "RenderTestSupport.h"

using namespace cocos2d;

namespace {

using CCSpriteTest = RenderFixture;

// Every way of making a sprite from a missing source still returns a sprite. The table's logged
// field is the text its one log line must contain.
TEST_F(CCSpriteTest, MissingImageOrFrameGivesBlankSpriteAndOneLogLine)
{
    struct Case {
        const char* what;
        std::function<CCSprite*()> make;
        const char* logged; // what the one log line names; null when nothing is logged
    } cases[] = {
        {"file", [] { return CCSprite::create("no_such_file-hd.png"); }, "no_such_file-hd.png"},
        {"file with rect", [] { return CCSprite::create("no_such_file-hd.png", CCRect(0, 0, 8, 4)); },
         "no_such_file-hd.png"},
        {"frame name", [] { return CCSprite::createWithSpriteFrameName("noSuchFrame"); }, "noSuchFrame"},
        {"null frame", [] { return CCSprite::createWithSpriteFrame(nullptr); }, nullptr},
    };
    for (const Case& c : cases) {
        const size_t before = logLines().size();
        CCSprite* sprite = c.make();
        ASSERT_NE(nullptr, sprite) << c.what;
        EXPECT_EQ(CCTexture2D::blankTexture(), sprite->getTexture()) << c.what;
        // Exactly one new line when something is named, and none for a null frame.
        ASSERT_EQ(before + (c.logged ? 1 : 0), logLines().size()) << c.what;
        if (c.logged) {
            EXPECT_NE(std::string::npos, logLines().back().find(c.logged)) << logLines().back();
        }
    }
}

TEST_F(CCSpriteTest, TextureRectSetsContentSize)
{
    const std::string path = writeSolidPng("strip.png", 170, 24, rgba(255, 255, 255));
    CCSprite* sprite = CCSprite::create(path.c_str());
    // With no rect given, the content size is the whole image.
    EXPECT_EQ(CCSize(170, 24), sprite->getContentSize());
    sprite->setTextureRect(CCRect(34, 0, 17, 24));
    EXPECT_EQ(CCSize(17, 24), sprite->getContentSize());
    EXPECT_TRUE(sprite->getTextureRect().equals(CCRect(34, 0, 17, 24)));
    // The anchor stays the centre, so the anchor point in points follows the new size.
    EXPECT_EQ(CCPoint(8.5f, 12), sprite->getAnchorPointInPoints());

    CCSprite* empty = CCSprite::create();
    EXPECT_EQ(CCSizeZero, empty->getContentSize());
    empty->setTexture(nullptr);
    // A null texture is replaced by the blank texture, not stored as null.
    EXPECT_EQ(CCTexture2D::blankTexture(), empty->getTexture());
}

TEST_F(CCSpriteTest, FlameLosesItsAdditiveBlendWhenItsNextFrameComesFromAnotherTexture)
{
    const std::string first = writeSolidPng("flame1.png", 8, 8, rgba(255, 128, 0));
    const std::string second = writeSolidPng("flame2.png", 8, 8, rgba(255, 64, 0));
    CCSprite* flame = CCSprite::create(first.c_str());
    ccBlendFunc additive;
    additive.src = GL_ONE;
    additive.dst = GL_ONE;
    flame->setBlendFunc(additive);

    // Another rectangle of the same texture keeps the blend the effect asked for.
    flame->setDisplayFrame(CCSpriteFrame::createWithTexture(flame->getTexture(), CCRect(0, 0, 4, 4)));
    // The new frame shares the flame's texture, so the custom GL_ONE, GL_ONE blend stays.
    EXPECT_EQ(GLenum(GL_ONE), flame->getBlendFunc().dst);

    CCTexture2D* other = CCTextureCache::sharedTextureCache()->addImage(second.c_str());
    flame->setDisplayFrame(CCSpriteFrame::createWithTexture(other, CCRect(0, 0, 8, 8)));
    EXPECT_EQ(GLenum(GL_ONE), flame->getBlendFunc().src);
    // A frame on a different texture resets the blend destination to GL_ONE_MINUS_SRC_ALPHA. The
    // source stays GL_ONE, so the additive look is lost.
    EXPECT_EQ(GLenum(GL_ONE_MINUS_SRC_ALPHA), flame->getBlendFunc().dst);
}

TEST_F(CCSpriteTest, ScaleOneShowsHdImageAtHalfItsPixelsOnAPhone)
{
    // 100 x 50 pixels at scale 1 on a 480 x 320 design: 50 x 25 points, so 100 x 50 frame
    // pixels of the 960 x 640 frame, centred on (240, 160) -> frame x 430..530, y 295..345.
    const std::string path = writeSolidPng("hd.png", 100, 50, rgba(255, 0, 0));
    CCSprite* sprite = CCSprite::create(path.c_str());
    sprite->setScale(1.0f);
    sprite->setPosition(240, 160);
    scene->addChild(sprite);
    renderFrame();
    // The expected pixel bounds assume a frame twice the 480 x 320 design in each axis. These
    // checks make that assumption explicit.
    ASSERT_EQ(960, renderedWidth);
    ASSERT_EQ(640, renderedHeight);
    const ccColor4B red = rgba(255, 0, 0), black = rgba(0, 0, 0);
    EXPECT_TRUE(colorNear(atPixel(480, 320), red));
    // Two pixels inside the corners at (430, 295) and (530, 345). The black probes sit four pixels
    // outside each edge, clear of any filtering at the border.
    EXPECT_TRUE(colorNear(atPixel(432, 297), red));
    EXPECT_TRUE(colorNear(atPixel(527, 342), red));
    EXPECT_TRUE(colorNear(atPixel(426, 320), black));
    EXPECT_TRUE(colorNear(atPixel(534, 320), black));
    EXPECT_TRUE(colorNear(atPixel(480, 291), black));
    EXPECT_TRUE(colorNear(atPixel(480, 349), black));
}

// Four quadrants of distinct colour: red top-left, green top-right, blue bottom-left, yellow bottom-right.
ccColor4B quadrantColor(int x, int y)
{
    // Each axis splits at 20. Because row 0 is the image's top, y >= 20 marks the bottom half.
    const bool right = x >= 20, bottom = y >= 20; // image rows run top to bottom
    if (!right && !bottom)
        return rgba(255, 0, 0); // top-left
    if (right && !bottom)
        return rgba(0, 255, 0); // top-right
    if (!right && bottom)
        return rgba(0, 0, 255); // bottom-left
    return rgba(255, 255, 0);   // bottom-right
}

// setup applies the one setting a case tests. The four colours are the ones expected at the centre
// of each quadrant after rendering.
struct LookCase {
    const char* name;
    std::function<void(CCSprite*)> setup;
    // Expected colours at the sprite's top-left, top-right, bottom-left, bottom-right quadrants.
    ccColor4B tl, tr, bl, br;
};

class CCSpriteLookTest : public RenderFixture, public ::testing::WithParamInterface<LookCase> {};

TEST_P(CCSpriteLookTest, RenderedQuadrantsShowTheSettings)
{
    const LookCase& c = GetParam();
    // A grey backdrop shows what blending does with the pixels underneath.
    CCSprite* backdrop = CCSprite::create(writeSolidPng("grey.png", 120, 120, rgba(100, 100, 100)).c_str());
    backdrop->setPosition(240, 160);
    scene->addChild(backdrop);
    CCSprite* sprite = CCSprite::create(writePng("quad.png", 40, 40, quadrantColor).c_str());
    // The probes at 10 points from the centre land in the middle of each 20-point quadrant. Design
    // y grows upward, so y 170 is the top half.
    sprite->setPosition(240, 160); // unscaled: 40 x 40 points around the centre
    scene->addChild(sprite);
    c.setup(sprite);
    renderFrame();
    EXPECT_TRUE(colorNear(atDesign(230, 170), c.tl)) << c.name << " top-left";
    EXPECT_TRUE(colorNear(atDesign(250, 170), c.tr)) << c.name << " top-right";
    EXPECT_TRUE(colorNear(atDesign(230, 150), c.bl)) << c.name << " bottom-left";
    EXPECT_TRUE(colorNear(atDesign(250, 150), c.br)) << c.name << " bottom-right";
}

const ccColor4B R = rgba(255, 0, 0), G = rgba(0, 255, 0), B = rgba(0, 0, 255), Y = rgba(255, 255, 0);

// Tint multiplies each channel: green (0, 255, 0) becomes (0, 100, 0). Half opacity over grey 100
// gives 255 * 0.5 + 100 * 0.5, about 178, and 100 * 0.5 = 50. Additive red plus grey clamps to
// (255, 100, 100). The 90-degree case expects a clockwise quarter turn, bringing the blue
// bottom-left to the top-left.
INSTANTIATE_TEST_SUITE_P(
    Looks, CCSpriteLookTest,
    ::testing::Values(LookCase{"plain", [](CCSprite*) {}, R, G, B, Y},
                      LookCase{"flipX", [](CCSprite* s) { s->setFlipX(true); }, G, R, Y, B},
                      LookCase{"flipY", [](CCSprite* s) { s->setFlipY(true); }, B, Y, R, G},
                      LookCase{"flipXY",
                               [](CCSprite* s) {
                                   s->setFlipX(true);
                                   s->setFlipY(true);
                               },
                               Y, B, G, R},
                      // Tint multiplies: the hurt flash's (255, 100, 100).
                      LookCase{"tint", [](CCSprite* s) { s->setColor(ccc3(255, 100, 100)); }, R, rgba(0, 100, 0),
                               rgba(0, 0, 100), rgba(255, 100, 0)},
                      // Half opacity over the grey backdrop.
                      LookCase{"opacity", [](CCSprite* s) { s->setOpacity(128); }, rgba(178, 50, 50), rgba(50, 178, 50),
                               rgba(50, 50, 178), rgba(178, 178, 50)},
                      // GL_ONE, GL_ONE adds to the backdrop instead of covering it.
                      LookCase{"additive",
                               [](CCSprite* s) {
                                   s->setBlendFunc(ccBlendFunc{GL_ONE, GL_ONE});
                               },
                               rgba(255, 100, 100), rgba(100, 255, 100), rgba(100, 100, 255), rgba(255, 255, 100)},
                      // Any other blend pair is ordinary alpha blending.
                      LookCase{"other blend",
                               [](CCSprite* s) {
                                   s->setBlendFunc(ccBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
                               },
                               R, G, B, Y},
                      LookCase{"rotated 90", [](CCSprite* s) { s->setRotation(90); }, B, R, Y, G},
                      LookCase{"invisible", [](CCSprite* s) { s->setVisible(false); }, rgba(100, 100, 100),
                               rgba(100, 100, 100), rgba(100, 100, 100), rgba(100, 100, 100)}),
    [](const ::testing::TestParamInfo<LookCase>& info) {
        // gtest requires parameter names to use only letters, digits and underscores, so the space
        // in "other blend" is replaced.
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

TEST_F(CCSpriteTest, TextureRectShowsThatPartOfTheImage)
{
    CCSprite* sprite = CCSprite::create(writePng("quad.png", 40, 40, quadrantColor).c_str());
    // The rect is in image coordinates, top row first, so (20, 20, 20, 20) is the yellow
    // bottom-right quadrant. The sprite becomes 20 x 20 around (240, 160), spanning 230..250, and
    // y 175 falls above it.
    sprite->setTextureRect(CCRect(20, 20, 20, 20)); // the bottom-right quadrant only
    sprite->setPosition(240, 160);
    scene->addChild(sprite);
    renderFrame();
    EXPECT_TRUE(colorNear(atDesign(232, 152), Y));
    EXPECT_TRUE(colorNear(atDesign(248, 168), Y));
    EXPECT_TRUE(colorNear(atDesign(240, 175), rgba(0, 0, 0)));
}

TEST_F(CCSpriteTest, ChangedPixelsAreUploadedAgain)
{
    CCTexture2D* texture =
        CCTextureCache::sharedTextureCache()->addImage(writeSolidPng("changing.png", 8, 8, rgba(255, 0, 0)).c_str());
    CCSprite* sprite = CCSprite::createWithTexture(texture);
    sprite->setPosition(240, 160);
    scene->addChild(sprite);
    renderFrame();
    EXPECT_TRUE(colorNear(atDesign(240, 160), R));

    // 8 x 8 RGBA pixels. Setting bytes 2 and 3 of each group of four makes every pixel opaque
    // blue.
    std::vector<uint8_t> blue(8 * 8 * 4);
    for (size_t i = 0; i < blue.size(); i += 4) {
        blue[i + 2] = 255;
        blue[i + 3] = 255;
    }
    CCImage* image = new CCImage();
    image->initWithRawData(blue.data(), 8, 8);
    // Re-initialising the same texture object keeps the sprite's pointer, so blue on the next
    // frame shows that the new pixels were uploaded.
    texture->initWithImage(image);
    // The texture has been initialised from the image, and the image's own reference is released
    // here.
    image->release();
    renderFrame();
    EXPECT_TRUE(colorNear(atDesign(240, 160), B));
}

TEST_F(CCSpriteTest, TexturesStillDrawAfterTheViewIsRecreated)
{
    // Each headless view has its own renderer; a texture uploaded to the old one must upload again.
    CCSprite* sprite = CCSprite::create(writeSolidPng("kept.png", 8, 8, rgba(0, 255, 0)).c_str());
    sprite->setPosition(240, 160);
    scene->addChild(sprite);
    renderFrame();
    EXPECT_TRUE(colorNear(atDesign(240, 160), G));
    // Replaces the headless view. The second render draws the same sprite and texture with the new
    // renderer, and the centre must still be green.
    useFrame(480, 320, 480, 320);
    renderFrame();
    EXPECT_TRUE(colorNear(atDesign(240, 160), G));
}

} // namespace

#include <SDL.h>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "RenderTestSupport.h"
#include "ScopedEnv.h"
#include "SdlRenderBackend.h"
#ifdef FT_TEST_X11
#include "X11Input.h"
#endif

using namespace cocos2d;

namespace {

// Records what a targeted touch delegate receives.
class RecordingDelegate final : public CCTargetedTouchDelegate {
public:
    struct Event {
        char phase; // 'b', 'm', 'e', 'c'
        CCTouch* touch;
        int id;
        CCPoint location;
        CCPoint viewLocation;
    };
    bool ccTouchBegan(CCTouch* touch, CCEvent*) override
    {
        record('b', touch);
        return true;
    }
    void ccTouchMoved(CCTouch* touch, CCEvent*) override { record('m', touch); }
    void ccTouchEnded(CCTouch* touch, CCEvent*) override { record('e', touch); }
    void ccTouchCancelled(CCTouch* touch, CCEvent*) override { record('c', touch); }
    ~RecordingDelegate() override { clear(); }
    void clear()
    {
        for (const Event& e : events)
            e.touch->release();
        events.clear();
    }
    std::vector<Event> events;

private:
    void record(char phase, CCTouch* touch)
    {
        // Held while recorded: a touch the view has let go of could otherwise be freed and its
        // address handed to the next touch, and comparing touches would compare nothing.
        touch->retain();
        events.push_back({phase, touch, touch->getID(), touch->getLocation(), touch->getLocationInView()});
    }
};

// A headless view with one recording delegate registered for touches.
class CCEGLViewTest : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(&delegate, 0, true);
    }
    void TearDown() override
    {
        CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(&delegate);
        RenderFixture::TearDown();
    }
    // A blue ground filling the design area and a red 100-point square at its centre: what a
    // letterboxed picture must keep, square and reaching exactly to its bars.
    void addBlueGroundWithRedSquare(int designW, int designH)
    {
        CCSprite* ground = CCSprite::create(writeSolidPng("ground.png", designW, designH, rgba(0, 0, 255)).c_str());
        CCSprite* square = CCSprite::create(writeSolidPng("square.png", 100, 100, rgba(255, 0, 0)).c_str());
        ground->setPosition(designW / 2.0f, designH / 2.0f);
        square->setPosition(designW / 2.0f, designH / 2.0f);
        scene->addChild(ground);
        scene->addChild(square);
    }
    std::string phases() const
    {
        std::string out;
        for (const auto& e : delegate.events)
            out += e.phase;
        return out;
    }
    RecordingDelegate delegate;
};

TEST_F(CCEGLViewTest, ExactFitMakesTheDesignSizeTheWindowSize)
{
    const struct {
        int fw, fh, dw, dh;
    } cases[] = {{1136, 640, 568, 320}, {960, 640, 480, 320}, {1000, 640, 480, 320}, {2048, 1536, 1024, 768}};
    for (auto c : cases) {
        useFrame(c.fw, c.fh, c.dw, c.dh);
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        EXPECT_EQ(CCSize((float)c.dw, (float)c.dh), CCDirector::sharedDirector()->getWinSize());
        EXPECT_EQ(CCSize((float)c.fw, (float)c.fh), view->getFrameSize());
        EXPECT_FLOAT_EQ((float)c.fw / c.dw, view->getScaleX());
        EXPECT_FLOAT_EQ((float)c.fh / c.dh, view->getScaleY());
        EXPECT_EQ(kResolutionExactFit, view->getResolutionPolicy());
    }
}

TEST_F(CCEGLViewTest, ExactFitStretchesXAndYSeparately)
{
    struct Case {
        int fw, fh, dw, dh;
    } cases[] = {{1136, 640, 568, 320}, {1000, 640, 480, 320}};
    for (const Case& c : cases) {
        useFrame(c.fw, c.fh, c.dw, c.dh);
        // A 100 x 100-point square at the design's centre.
        CCSprite* square = CCSprite::create(writeSolidPng("sq.png", 100, 100, rgba(255, 255, 255)).c_str());
        square->setPosition(c.dw / 2.0f, c.dh / 2.0f);
        scene->removeAllChildren();
        scene->addChild(square);
        renderFrame();
        ASSERT_EQ(c.fw, renderedWidth);
        ASSERT_EQ(c.fh, renderedHeight);
        const float sx = (float)c.fw / c.dw, sy = (float)c.fh / c.dh;
        const int cx = c.fw / 2, cy = c.fh / 2;
        const int halfW = (int)std::lround(50 * sx), halfH = (int)std::lround(50 * sy);
        // Just inside and just outside each edge.
        EXPECT_GT(atPixel(cx - halfW + 2, cy).r, 200) << c.fw;
        EXPECT_LT(atPixel(cx - halfW - 3, cy).r, 50) << c.fw;
        EXPECT_GT(atPixel(cx + halfW - 3, cy).r, 200) << c.fw;
        EXPECT_LT(atPixel(cx + halfW + 2, cy).r, 50) << c.fw;
        EXPECT_GT(atPixel(cx, cy - halfH + 2).r, 200) << c.fw;
        EXPECT_LT(atPixel(cx, cy - halfH - 3).r, 50) << c.fw;
        EXPECT_GT(atPixel(cx, cy + halfH - 3).r, 200) << c.fw;
        EXPECT_LT(atPixel(cx, cy + halfH + 2).r, 50) << c.fw;
    }
}

// The frame the game started with fixes the picture's shape; a window of another shape shows the
// whole picture, undistorted, between black bars, and maps frame pixels through the same rectangle.
TEST_F(CCEGLViewTest, FrameOfAnotherShapeKeepsThePictureShapeBetweenBars)
{
    const struct Case {
        int startW, startH, dw, dh; // the starting frame and the layout chosen for it
        int w, h;                   // the frame now
        CCRect viewport;            // frame pixels, y down
    } cases[] = {
        {1136, 640, 568, 320, 1136, 640, CCRect(0, 0, 1136, 640)},   // as started: no bars
        {1136, 640, 568, 320, 2272, 1280, CCRect(0, 0, 2272, 1280)}, // same shape, larger
        {1136, 640, 568, 320, 1600, 1000, CCRect(0, 49, 1600, 901)}, // taller: bars above and below
        {1136, 640, 568, 320, 800, 600, CCRect(0, 74, 800, 451)},
        {1136, 640, 568, 320, 640, 1136, CCRect(0, 387, 640, 361)},  // portrait
        {1136, 640, 568, 320, 2000, 640, CCRect(432, 0, 1136, 640)}, // wider: bars left and right
        {1136, 640, 568, 320, 1920, 1080, CCRect(1, 0, 1917, 1080)}, // 16:9 is a hair wider than 1.775
        {1136, 640, 568, 320, 1, 1, CCRect(0, 0, 1, 1)},
        // A start frame that the layout stretches (1.5625 against 1.5) keeps that stretch.
        {1000, 640, 480, 320, 2000, 1280, CCRect(0, 0, 2000, 1280)},
        {1000, 640, 480, 320, 1000, 1000, CCRect(0, 180, 1000, 640)},
        {1024, 768, 1024, 768, 1280, 800, CCRect(106, 0, 1067, 800)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.startW) + "x" + std::to_string(c.startH) + " -> " + std::to_string(c.w) + "x" +
                     std::to_string(c.h));
        useFrame(c.startW, c.startH, c.dw, c.dh);
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        view->setFrameSize((float)c.w, (float)c.h);
        const CCRect r = view->getViewportRect();
        EXPECT_TRUE(r.equals(c.viewport))
            << r.origin.x << "," << r.origin.y << " " << r.size.width << "x" << r.size.height;
        EXPECT_EQ(CCSize((float)c.dw, (float)c.dh), CCDirector::sharedDirector()->getWinSize()) << "the layout stays";
        EXPECT_FLOAT_EQ(c.viewport.size.width / c.dw, view->getScaleX());
        EXPECT_FLOAT_EQ(c.viewport.size.height / c.dh, view->getScaleY());
        // The proportions of the start: x and y keep the ratio of their scales (within a pixel's rounding).
        const float startRatio = ((float)c.startW / c.dw) / ((float)c.startH / c.dh);
        if (c.w > 1) {
            EXPECT_NEAR(startRatio, view->getScaleX() / view->getScaleY(), 0.005f);
        }
        // The picture's corners and centre, both ways.
        EXPECT_TRUE(view->viewToDesign(r.getMinX(), r.getMaxY()).fuzzyEquals(CCPoint(0, 0), 0.01f));
        EXPECT_TRUE(view->viewToDesign(r.getMaxX(), r.getMinY()).fuzzyEquals(CCPoint((float)c.dw, (float)c.dh), 0.01f));
        EXPECT_TRUE(view->designToView(CCPoint(c.dw / 2.0f, c.dh / 2.0f))
                        .fuzzyEquals(CCPoint(r.getMidX(), r.getMidY()), 0.01f));
        EXPECT_TRUE(CCDirector::sharedDirector()
                        ->convertToGL(CCPoint(r.getMinX(), r.getMaxY()))
                        .fuzzyEquals(CCPoint(0, 0), 0.01f));
    }
}

// At 1600 x 1000 the round hero portrait became an oval and at 800 x 600 everything was squashed:
// the picture was stretched to whatever the window was. Now a square stays square, the bars are
// opaque black, and the picture reaches exactly to them.
TEST_F(CCEGLViewTest, ResizedFrameDrawsARoundPictureBetweenBlackBars)
{
    useFrame(1136, 640, 568, 320);
    addBlueGroundWithRedSquare(568, 320);
    const ccColor4B black = rgba(0, 0, 0), blue = rgba(0, 0, 255), red = rgba(255, 0, 0);
    const struct {
        int w, h;
    } sizes[] = {{1600, 1000}, {800, 600}, {2000, 640}, {640, 1136}, {1136, 640}};
    for (auto size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        view->setFrameSize((float)size.w, (float)size.h);
        renderFrame();
        ASSERT_EQ(size.w, renderedWidth);
        ASSERT_EQ(size.h, renderedHeight);
        const CCRect r = view->getViewportRect();
        const int x0 = (int)r.getMinX(), y0 = (int)r.getMinY(), x1 = (int)r.getMaxX(), y1 = (int)r.getMaxY();
        const int mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
        // Just inside each edge of the picture, and just outside it where there is a bar.
        EXPECT_TRUE(colorNear(atPixel(x0 + 1, y0 + 1), blue));
        EXPECT_TRUE(colorNear(atPixel(x1 - 2, y1 - 2), blue));
        if (x0 > 0) {
            EXPECT_TRUE(colorNear(atPixel(x0 - 1, my), black, 0));
            EXPECT_TRUE(colorNear(atPixel(0, 0), black, 0));
            EXPECT_TRUE(colorNear(atPixel(size.w - 1, size.h - 1), black, 0));
        }
        if (x1 < size.w) {
            EXPECT_TRUE(colorNear(atPixel(x1, my), black, 0));
        }
        if (y0 > 0) {
            EXPECT_TRUE(colorNear(atPixel(mx, y0 - 1), black, 0));
            EXPECT_TRUE(colorNear(atPixel(0, 0), black, 0));
        }
        if (y1 < size.h) {
            EXPECT_TRUE(colorNear(atPixel(mx, y1), black, 0));
        }
        // The square's extent through its centre, across and down.
        int across = 0, down = 0;
        for (int x = x0; x < x1; ++x)
            across += colorNear(atPixel(x, my), red) ? 1 : 0;
        for (int y = y0; y < y1; ++y)
            down += colorNear(atPixel(mx, y), red) ? 1 : 0;
        EXPECT_NEAR(100 * view->getScaleX(), across, 2);
        EXPECT_NEAR(across, down, 2) << "a square drawn as a rectangle";
    }
}

// The frame handed over in memory is the very frame the PNG holds.
TEST_F(CCEGLViewTest, FrameReadInMemoryIsTheSavedPicture)
{
    CCSprite* sprite = CCSprite::create(writePng("ramp.png", 40, 30, [](int x, int y) {
                                            return ccc4(static_cast<GLubyte>(x * 6), static_cast<GLubyte>(y * 8), 90,
                                                        static_cast<GLubyte>(255 - x * 3));
                                        }).c_str());
    sprite->setPosition(100, 60);
    sprite->setScale(2.5f);
    scene->addChild(sprite);
    const std::string path = dataDir() + "/frame.png";
    ASSERT_TRUE(CCEGLView::sharedOpenGLView()->saveFrameToPNG(path.c_str()));
    CCImage* saved = new CCImage();
    ASSERT_TRUE(saved->initWithImageFile(path.c_str()));
    std::vector<uint8_t> frame;
    int w = 0, h = 0;
    ASSERT_TRUE(CCEGLView::sharedOpenGLView()->readFrame(frame, w, h));
    EXPECT_EQ(w, saved->getWidth());
    EXPECT_EQ(h, saved->getHeight());
    EXPECT_TRUE(frame == saved->getData()) << "the frames differ";
    saved->release();
    // Not an empty frame: the sprite is in it.
    renderFrame();
    EXPECT_FALSE(colorNear(atPixel(200, 640 - 120), atPixel(2, 2), 20));
}

TEST_F(CCEGLViewTest, DesignYGoesUpInTheFrame)
{
    CCSprite* low = CCSprite::create(writeSolidPng("red.png", 20, 20, rgba(255, 0, 0)).c_str());
    low->setPosition(20, 20); // bottom-left corner of the design
    scene->addChild(low);
    renderFrame();
    EXPECT_TRUE(colorNear(atPixel(40, 640 - 40), rgba(255, 0, 0)));
    EXPECT_TRUE(colorNear(atPixel(40, 40), rgba(0, 0, 0)));
}

TEST_F(CCEGLViewTest, InjectedTouchesReachDelegatesAtDesignPoints)
{
    useFrame(1136, 640, 568, 320);
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->injectTouchBegan(3, CCPoint(100, 50));
    view->injectTouchMoved(3, CCPoint(110, 60));
    view->injectTouchEnded(3, CCPoint(120, 70));
    ASSERT_EQ(3u, delegate.events.size());
    EXPECT_EQ("bme", phases());
    // One CCTouch object from began to ended.
    EXPECT_EQ(delegate.events[0].touch, delegate.events[1].touch);
    EXPECT_EQ(delegate.events[0].touch, delegate.events[2].touch);
    EXPECT_EQ(3, delegate.events[0].id);
    EXPECT_TRUE(delegate.events[0].location.fuzzyEquals(CCPoint(100, 50), 0.01f));
    EXPECT_TRUE(delegate.events[1].location.fuzzyEquals(CCPoint(110, 60), 0.01f));
    EXPECT_TRUE(delegate.events[2].location.fuzzyEquals(CCPoint(120, 70), 0.01f));
    // In the view: frame pixels with y down.
    EXPECT_TRUE(delegate.events[0].viewLocation.fuzzyEquals(CCPoint(200, 640 - 100), 0.01f));

    delegate.clear();
    view->injectTap(CCPoint(284, 160));
    ASSERT_EQ(2u, delegate.events.size());
    EXPECT_EQ('b', delegate.events[0].phase);
    EXPECT_EQ('e', delegate.events[1].phase);
    EXPECT_EQ(0, delegate.events[0].id);
    EXPECT_TRUE(delegate.events[1].location.fuzzyEquals(CCPoint(284, 160), 0.01f));
}

TEST_F(CCEGLViewTest, FramePixelTouchesAreConvertedAndKeptApartById)
{
    useFrame(1000, 640, 480, 320); // x and y scales differ
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    const int ids[2] = {1, 2};
    const float xs[2] = {500, 100}, ys[2] = {640, 0};
    view->handleTouchesBegin(2, ids, xs, ys);
    const float xs2[2] = {250, 1000}, ys2[2] = {320, 320};
    view->handleTouchesMove(2, ids, xs2, ys2);
    view->handleTouchesCancel(2, ids, xs2, ys2);
    ASSERT_EQ(6u, delegate.events.size());
    EXPECT_TRUE(delegate.events[0].location.fuzzyEquals(CCPoint(240, 0), 0.01f));
    EXPECT_TRUE(delegate.events[1].location.fuzzyEquals(CCPoint(48, 320), 0.01f));
    EXPECT_NE(delegate.events[0].touch, delegate.events[1].touch);
    EXPECT_EQ(delegate.events[0].touch, delegate.events[2].touch);
    EXPECT_TRUE(delegate.events[3].location.fuzzyEquals(CCPoint(480, 160), 0.01f));
    EXPECT_EQ('c', delegate.events[5].phase);
}

TEST_F(CCEGLViewTest, MovesAndEndsWithoutABeginAreDropped)
{
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->injectTouchMoved(5, CCPoint(10, 10));
    view->injectTouchEnded(5, CCPoint(10, 10));
    EXPECT_TRUE(delegate.events.empty());
    // After an end the id is free again: a new touch starts fresh.
    view->injectTap(CCPoint(10, 10), 5);
    view->injectTouchMoved(5, CCPoint(20, 20));
    EXPECT_EQ(2u, delegate.events.size());
}

TEST_F(CCEGLViewTest, BeginOfAnIdStillDownCancelsTheOldTouchForItsClaimer)
{
    // The end of the first touch was lost (the window lost it, say): its claimer must let go
    // instead of taking the new touch's moves and end as its own.
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->injectTouchBegan(4, CCPoint(100, 50));
    view->injectTouchBegan(4, CCPoint(200, 100));
    view->injectTouchMoved(4, CCPoint(210, 110));
    ASSERT_EQ("bcbm", phases());
    // Compared by what the claimer was told, not by address: the freed old touch's memory may be
    // handed straight back for the new one.
    for (const RecordingDelegate::Event& e : delegate.events)
        EXPECT_EQ(4, e.id) << e.phase;
    // The cancel is the old touch where it was last seen, not the new one.
    EXPECT_TRUE(delegate.events[1].location.equals(CCPoint(100, 50)));
    EXPECT_TRUE(delegate.events[2].location.equals(CCPoint(200, 100)));
    EXPECT_TRUE(delegate.events[3].location.equals(CCPoint(210, 110)));
}

TEST_F(CCEGLViewTest, HeadlessViewPollsWithoutEventsUntilEnded)
{
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    EXPECT_TRUE(view->isHeadless());
    EXPECT_TRUE(view->isOpenGLReady());
    EXPECT_TRUE(view->pollEvents());
    view->end();
    EXPECT_FALSE(view->pollEvents());
}

// Records the application's life-cycle calls that the window's events cause.
class RecordingApp final : public CCApplication {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls += "background;"; }
    void applicationWillEnterForeground() override { calls += "foreground;"; }
    std::string calls;
};

// A real window on SDL's dummy video driver, fed with synthetic window events.
class CCEGLViewWindowTest : public CCEGLViewTest {
protected:
    void SetUp() override
    {
        // Run directly (not through CTest), the tests still need SDL's window-less driver.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        CCEGLViewTest::SetUp();
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        ASSERT_TRUE(view->initWindowed("Five Tigers test", 960, 640)) << "windowed view on the dummy driver";
        view->setDesignResolutionSize(480, 320, kResolutionExactFit);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void push(const SDL_Event& event)
    {
        SDL_Event copy = event;
        SDL_PushEvent(&copy);
    }
    void pushWindow(Uint8 what, int a = 0, int b = 0)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.data1 = a;
        e.window.data2 = b;
        push(e);
    }
    void pushMouse(Uint32 type, int x, int y)
    {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        push(e);
    }
};

TEST_F(CCEGLViewWindowTest, MouseIsTouchZeroOnlyWhileTheButtonIsDown)
{
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    EXPECT_FALSE(view->isHeadless());
    pushMouse(SDL_MOUSEMOTION, 10, 10); // hovering: no touch
    pushMouse(SDL_MOUSEBUTTONDOWN, 480, 320);
    pushMouse(SDL_MOUSEMOTION, 500, 320);
    pushMouse(SDL_MOUSEBUTTONUP, 500, 340);
    pushMouse(SDL_MOUSEMOTION, 600, 320);
    EXPECT_TRUE(view->pollEvents());
    ASSERT_EQ(3u, delegate.events.size());
    EXPECT_EQ("bme", phases());
    EXPECT_EQ(0, delegate.events[0].id);
    EXPECT_TRUE(delegate.events[0].location.fuzzyEquals(CCPoint(240, 160), 0.01f));
    EXPECT_TRUE(delegate.events[2].location.fuzzyEquals(CCPoint(250, 150), 0.01f));
}

// A click in a black bar is on nothing of the game; a touch that began on the picture and leaves it
// stays on its edge until it ends.
TEST_F(CCEGLViewWindowTest, ClicksInTheBarsDoNothingAndDragsStopAtThePictureEdge)
{
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    pushWindow(SDL_WINDOWEVENT_SIZE_CHANGED, 1280, 640); // started at 960 x 640: bars of 160 each side
    EXPECT_TRUE(view->pollEvents());
    ASSERT_TRUE(view->getViewportRect().equals(CCRect(160, 0, 960, 640)));

    pushMouse(SDL_MOUSEBUTTONDOWN, 100, 320); // left bar
    pushMouse(SDL_MOUSEMOTION, 640, 320);     // into the picture, button still down
    pushMouse(SDL_MOUSEBUTTONUP, 640, 320);
    pushMouse(SDL_MOUSEBUTTONDOWN, 1120, 320); // the first column of the right bar
    pushMouse(SDL_MOUSEBUTTONUP, 1120, 320);
    EXPECT_TRUE(view->pollEvents());
    EXPECT_EQ("", phases());

    pushMouse(SDL_MOUSEBUTTONDOWN, 640, 320); // the picture's centre
    pushMouse(SDL_MOUSEMOTION, 1250, 10);     // out over the right bar
    pushMouse(SDL_MOUSEBUTTONUP, 1300, 700);  // let go beyond the window's corner
    pushMouse(SDL_MOUSEBUTTONDOWN, 160, 639); // the picture's bottom-left pixel
    pushMouse(SDL_MOUSEBUTTONUP, 160, 639);
    EXPECT_TRUE(view->pollEvents());
    ASSERT_EQ("bmebe", phases());
    EXPECT_TRUE(delegate.events[0].location.fuzzyEquals(CCPoint(240, 160), 0.01f));
    EXPECT_TRUE(delegate.events[1].location.fuzzyEquals(CCPoint(480, 315), 0.01f));
    EXPECT_TRUE(delegate.events[2].location.fuzzyEquals(CCPoint(480, 0), 0.01f));
    EXPECT_TRUE(delegate.events[3].location.fuzzyEquals(CCPoint(0, 0.5f), 0.01f));

    // Fingers likewise.
    delegate.clear();
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 3;
    e.tfinger.x = 0.05f; // 64 px: the left bar
    e.tfinger.y = 0.5f;
    push(e);
    e.type = SDL_FINGERUP;
    push(e);
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 4;
    e.tfinger.x = 0.5f;
    push(e);
    e.type = SDL_FINGERMOTION;
    e.tfinger.x = 0.0f;
    push(e);
    EXPECT_TRUE(view->pollEvents());
    ASSERT_EQ("bm", phases());
    EXPECT_EQ(4, delegate.events[0].id);
    EXPECT_TRUE(delegate.events[1].location.fuzzyEquals(CCPoint(0, 160), 0.01f));
}

TEST_F(CCEGLViewWindowTest, FingersAreTouchesWithTheirIds)
{
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.25f; // normalised to the window
    e.tfinger.y = 0.75f;
    push(e);
    e.type = SDL_FINGERUP;
    push(e);
    EXPECT_TRUE(CCEGLView::sharedOpenGLView()->pollEvents());
    ASSERT_EQ(2u, delegate.events.size());
    EXPECT_EQ(7, delegate.events[0].id);
    EXPECT_TRUE(delegate.events[0].location.fuzzyEquals(CCPoint(120, 80), 0.01f));
}

// Hears the view's word that the window lost the focus, as the game does.
class FocusListener final : public CCObject {
public:
    FocusListener()
    {
        CCNotificationCenter::sharedNotificationCenter()->addObserver(this, callfuncO_selector(FocusListener::lost),
                                                                      kCCNotificationFocusLost);
    }
    ~FocusListener() override
    {
        CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kCCNotificationFocusLost);
    }
    void lost(CCObject*) { ++heard; }
    int heard = 0;
};

TEST_F(CCEGLViewWindowTest, FocusPausesAndMinimisingGoesToTheBackground)
{
    RecordingApp app;
    FocusListener focus;
    CCDirector* director = CCDirector::sharedDirector();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    EXPECT_TRUE(view->hasFocus()) << "a window counts as focused until told otherwise";
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(view->pollEvents());
    EXPECT_TRUE(director->isPaused());
    EXPECT_EQ(1, focus.heard);
    EXPECT_FALSE(view->hasFocus());
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    view->pollEvents();
    EXPECT_FALSE(director->isPaused());
    EXPECT_EQ(1, focus.heard) << "the focus coming back is no loss";
    EXPECT_TRUE(view->hasFocus());

    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    pushWindow(SDL_WINDOWEVENT_RESTORED);
    pushWindow(SDL_WINDOWEVENT_RESTORED); // restoring a window that was not minimised is no foreground
    view->pollEvents();
    EXPECT_EQ("background;foreground;", app.calls);
}

// The focus pauses and resumes the director; the click that comes with the focus is a click all the
// same, whichever of the two the window reports first.
TEST_F(CCEGLViewWindowTest, FirstClickAfterRegainingFocusReachesTheGame)
{
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(view->pollEvents());
    ASSERT_TRUE(CCDirector::sharedDirector()->isPaused());

    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushMouse(SDL_MOUSEBUTTONDOWN, 480, 320);
    pushMouse(SDL_MOUSEBUTTONUP, 480, 320);
    EXPECT_TRUE(view->pollEvents());
    EXPECT_EQ("be", phases());
    EXPECT_FALSE(CCDirector::sharedDirector()->isPaused());

    delegate.clear();
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    pushMouse(SDL_MOUSEBUTTONDOWN, 480, 320); // the press before the focus
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushMouse(SDL_MOUSEBUTTONUP, 480, 320);
    EXPECT_TRUE(view->pollEvents());
    EXPECT_EQ("be", phases());
}

TEST_F(CCEGLViewWindowTest, ResizeChangesTheFrameAndCloseEndsPolling)
{
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    pushWindow(SDL_WINDOWEVENT_SIZE_CHANGED, 1136, 640);
    EXPECT_TRUE(view->pollEvents());
    EXPECT_EQ(CCSize(1136, 640), view->getFrameSize());
    EXPECT_EQ(CCSize(480, 320), CCDirector::sharedDirector()->getWinSize());
    // Wider than the 960 x 640 it started at: the picture keeps 3:2 between bars.
    EXPECT_TRUE(view->getViewportRect().equals(CCRect(88, 0, 960, 640)));
    EXPECT_FLOAT_EQ(2.0f, view->getScaleX());
    EXPECT_FLOAT_EQ(2.0f, view->getScaleY());

    pushWindow(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(view->pollEvents());
    EXPECT_FALSE(view->pollEvents());
}

// Records the keys a view reports.
class RecordingKeys final : public CCKeyboardDelegate {
public:
    void keyPressed(CCKeyCode key) override { log += "+" + name(key); }
    void keyReleased(CCKeyCode key) override { log += "-" + name(key); }
    std::string log;

private:
    static std::string name(CCKeyCode key)
    {
        switch (key) {
        case kCCKeyLeft: return "Left";
        case kCCKeyRight: return "Right";
        case kCCKeyUp: return "Up";
        case kCCKeyDown: return "Down";
        case kCCKeySpace: return "Space";
        case kCCKeyEscape: return "Esc";
        default: return std::string(1, static_cast<char>('a' + (key - kCCKeyA)));
        }
    }
};

TEST_F(CCEGLViewWindowTest, KeysReachTheKeyboardDelegateWithoutRepeats)
{
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    RecordingKeys keys;
    view->setKeyboardDelegate(&keys);
    auto pushKey = [&](Uint32 type, SDL_Keycode sym, int repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = static_cast<Uint8>(repeat);
        e.key.keysym.sym = sym;
        push(e);
    };
    pushKey(SDL_KEYDOWN, SDLK_LEFT);
    pushKey(SDL_KEYDOWN, SDLK_LEFT, 1); // the system's repeat of a held key
    pushKey(SDL_KEYDOWN, SDLK_j);
    pushKey(SDL_KEYDOWN, SDLK_F5); // not a key the game knows
    pushKey(SDL_KEYUP, SDLK_F5);
    pushKey(SDL_KEYUP, SDLK_LEFT);
    pushKey(SDL_KEYDOWN, SDLK_SPACE);
    pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    pushKey(SDL_KEYUP, SDLK_ESCAPE);
    pushKey(SDL_KEYUP, SDLK_w); // never pressed
    EXPECT_TRUE(view->pollEvents());
    EXPECT_EQ("+Left+j-Left+Space+Esc-Esc", keys.log);
    EXPECT_TRUE(view->isKeyDown(ccKeyForLetter('j')));
    EXPECT_FALSE(view->isKeyDown(kCCKeyLeft));

    // Keys held when the window loses the focus are released then: their real release goes elsewhere.
    keys.log.clear();
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    view->pollEvents();
    EXPECT_EQ(std::string::npos, keys.log.find('+'));
    EXPECT_NE(std::string::npos, keys.log.find("-j"));
    EXPECT_NE(std::string::npos, keys.log.find("-Space"));
    EXPECT_FALSE(view->isKeyDown(ccKeyForLetter('j')));
    view->setKeyboardDelegate(nullptr);
}

TEST_F(CCEGLViewWindowTest, WindowFrameCanBeSavedAsPng)
{
    CCSprite* sprite = CCSprite::create(writeSolidPng("red.png", 40, 40, rgba(255, 0, 0)).c_str());
    sprite->setPosition(240, 160);
    scene->addChild(sprite);
    renderFrame(); // reads back the window renderer's pixels
    EXPECT_EQ(960, renderedWidth);
    EXPECT_TRUE(colorNear(atDesign(240, 160), rgba(255, 0, 0)));
    EXPECT_TRUE(colorNear(atDesign(20, 20), rgba(0, 0, 0)));
}

} // namespace

TEST_F(CCEGLViewTest, HeadlessOpenURLOnlyRemembersTheAddress)
{
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    ASSERT_TRUE(view->isHeadless());
    EXPECT_TRUE(view->openURL("https://example.org/page"));
    EXPECT_EQ("https://example.org/page", view->getLastOpenedURL());
}

namespace {

// A real X window (CTest runs this suite under xvfb-run for it); elsewhere there is no X server to
// talk to and the tests are skipped.
class CCEGLViewX11Test : public CCEGLViewTest {
protected:
    void SetUp() override
    {
        CCEGLViewTest::SetUp();
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (!std::getenv("DISPLAY") || !driver || std::string(driver) != "x11") {
            // Under xvfb-run a skip would hide a broken set-up, so there it fails instead.
            ASSERT_EQ(nullptr, std::getenv("FT_REQUIRE_X11")) << "no X display under xvfb-run";
            GTEST_SKIP() << "needs an X display (run by CTest under xvfb-run)";
        }
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        ASSERT_TRUE(view->initWindowed("Five Tigers test", 960, 640));
        view->setDesignResolutionSize(480, 320, kResolutionExactFit);
    }
    SDL_Window* window() const { return static_cast<SDL_Window*>(CCEGLView::sharedOpenGLView()->getWindowHandle()); }
    void pressKey(SDL_Keycode key, Uint16 mod)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    // The X server answers a mode switch with a size event of its own; wait for it (bounded).
    CCSize frameAfterSwitch(const CCSize& before)
    {
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        for (int i = 0; i < 400 && view->getFrameSize().equals(before); ++i) {
            view->pollEvents();
            CCTime::sleepMicros(5000);
        }
        return view->getFrameSize();
    }
    // Lets the X server's answers to a resize arrive (bounded), then captures a frame of that size.
    void renderAtSize(int w, int h)
    {
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        view->setFrameSize((float)w, (float)h);
        for (int i = 0; i < 100; ++i) {
            view->pollEvents();
            renderFrame();
            if (renderedWidth == w && renderedHeight == h && i >= 2)
                break;
            CCTime::sleepMicros(5000);
        }
        ASSERT_EQ(w, renderedWidth);
        ASSERT_EQ(h, renderedHeight);
    }
};

} // namespace

TEST_F(CCEGLViewX11Test, AltEnterAndF11ToggleDesktopFullscreenWithTheStartingShape)
{
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    SDL_DisplayMode desktop{};
    ASSERT_EQ(0, SDL_GetDesktopDisplayMode(0, &desktop));
    const CCSize windowed = view->getFrameSize();
    EXPECT_EQ(960, windowed.width);

    pressKey(SDLK_RETURN, KMOD_LALT);
    const CCSize full = frameAfterSwitch(windowed);
    EXPECT_TRUE(view->isFullscreen());
    EXPECT_EQ(desktop.w, static_cast<int>(full.width));
    EXPECT_EQ(desktop.h, static_cast<int>(full.height));
    // The design size stays; the 3:2 picture stands in the 1280 x 800 screen between bars.
    EXPECT_EQ(480, view->getDesignResolutionSize().width);
    const CCRect expected = CCEGLView::letterbox(full, CCSize(960, 640));
    EXPECT_TRUE(view->getViewportRect().equals(expected));
    EXPECT_FLOAT_EQ(expected.size.width / 480.0f, view->getScaleX());
    EXPECT_FLOAT_EQ(view->getScaleX(), view->getScaleY());

    pressKey(SDLK_F11, KMOD_NONE);
    const CCSize back = frameAfterSwitch(full);
    EXPECT_FALSE(view->isFullscreen());
    EXPECT_EQ(960, static_cast<int>(back.width));
    EXPECT_EQ(640, static_cast<int>(back.height));
    EXPECT_TRUE(view->getViewportRect().equals(CCRect(0, 0, 960, 640)));

    // Enter alone is no shortcut.
    pressKey(SDLK_RETURN, KMOD_NONE);
    view->pollEvents();
    EXPECT_FALSE(view->isFullscreen());
    EXPECT_TRUE(view->pollEvents()) << "the window stays open";
}

// The title's music switch took two clicks after the player came back to the game: SDL's X11 layer
// dropped the press that a window manager delivers right behind the focus it gives the window.
TEST_F(CCEGLViewX11Test, ClickThatFocusesTheWindowReachesTheGame)
{
#ifndef FT_TEST_X11
    GTEST_FAIL() << "built without the X11 headers";
#else
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    CCDirector* director = CCDirector::sharedDirector();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(x11input::focusElsewhere(window()));
        for (int i = 0; i < 10; ++i) // the focus leaving, and whatever else the server says
            view->pollEvents();
        delegate.clear();
        ASSERT_TRUE(x11input::focusAndClick(window(), 480, 320));
        view->pollEvents(); // both arrive in one pump, as they do from a window manager
        EXPECT_EQ("be", phases());
        if (delegate.events.size() == 2) {
            EXPECT_TRUE(delegate.events[0].location.fuzzyEquals(CCPoint(240, 160), 0.01f));
        }
        EXPECT_FALSE(director->isPaused());
    }
#endif
}

namespace {

// The same window drawn by each renderer a window can have.
class CCEGLViewX11RendererTest : public CCEGLViewX11Test, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        m_renderer.emplace("FIVETIGERS_RENDERER", GetParam());
        CCEGLViewX11Test::SetUp();
    }
    void TearDown() override
    {
        CCEGLViewX11Test::TearDown();
        m_renderer.reset();
    }

private:
    std::optional<ScopedEnv> m_renderer;
};

} // namespace

TEST_P(CCEGLViewX11RendererTest, ResizedWindowShowsTheWholePictureBetweenBlackBars)
{
    auto* backend = dynamic_cast<SdlRenderBackend*>(CCEGLView::sharedOpenGLView()->getRenderBackend());
    ASSERT_NE(nullptr, backend);
    // A machine without a GL driver (libgl1-mesa-dri and libglx-mesa0 not installed) has no
    // accelerated renderer to ask for: the window falls back to software, tested by the other case.
    if (std::string(GetParam()) == "accelerated" && !backend->isAccelerated())
        GTEST_SKIP() << "no accelerated renderer opens on this machine (no GL driver)";
    ASSERT_EQ(std::string(GetParam()) == "accelerated", backend->isAccelerated()) << "the renderer asked for";
    addBlueGroundWithRedSquare(480, 320);
    const ccColor4B black = rgba(0, 0, 0), blue = rgba(0, 0, 255), red = rgba(255, 0, 0);
    const struct {
        int w, h;
        CCRect viewport;
    } cases[] = {
        {1280, 640, CCRect(160, 0, 960, 640)},
        {800, 600, CCRect(0, 33, 800, 533)},
        {960, 640, CCRect(0, 0, 960, 640)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        renderAtSize(c.w, c.h);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(CCEGLView::sharedOpenGLView()->getViewportRect().equals(c.viewport));
        const int x0 = (int)c.viewport.getMinX(), y0 = (int)c.viewport.getMinY();
        const int x1 = (int)c.viewport.getMaxX(), y1 = (int)c.viewport.getMaxY();
        const int mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
        EXPECT_TRUE(colorNear(atPixel(x0 + 1, y0 + 1), blue));
        EXPECT_TRUE(colorNear(atPixel(x1 - 2, y1 - 2), blue));
        if (x0 > 0) {
            EXPECT_TRUE(colorNear(atPixel(x0 - 1, my), black));
            EXPECT_TRUE(colorNear(atPixel(x1, my), black));
        }
        if (y0 > 0) {
            EXPECT_TRUE(colorNear(atPixel(mx, y0 - 1), black));
            EXPECT_TRUE(colorNear(atPixel(mx, y1), black));
        }
        int across = 0, down = 0;
        for (int x = 0; x < c.w; ++x)
            across += colorNear(atPixel(x, my), red) ? 1 : 0;
        for (int y = 0; y < c.h; ++y)
            down += colorNear(atPixel(mx, y), red) ? 1 : 0;
        EXPECT_NEAR(100 * c.viewport.size.width / 480, across, 2);
        EXPECT_NEAR(across, down, 2) << "a square drawn as a rectangle";
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, CCEGLViewX11RendererTest, ::testing::Values("software", "accelerated"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

namespace {

// The window as the X server has it, which is what the player sees.
CCSize realWindowSize(SDL_Window* window)
{
    int w = 0, h = 0;
#ifdef FT_TEST_X11
    EXPECT_TRUE(x11input::realSize(window, w, h));
#else
    (void)window;
#endif
    return CCSize(static_cast<float>(w), static_cast<float>(h));
}

} // namespace

// Without a window manager nobody acted on SDL's fullscreen request: the window kept its size
// while SDL reported the screen's, and the frame drawn for the screen showed zoomed and cropped.
TEST_F(CCEGLViewX11Test, F11WithoutAWindowManagerShowsTheWholePictureInTheWindowsRealSize)
{
#ifndef FT_TEST_X11
    GTEST_FAIL() << "built without the X11 headers";
#else
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    SDL_DisplayMode desktop{};
    ASSERT_EQ(0, SDL_GetDesktopDisplayMode(0, &desktop));
    const CCSize screen(static_cast<float>(desktop.w), static_cast<float>(desktop.h));
    addBlueGroundWithRedSquare(480, 320);

    pressKey(SDLK_F11, KMOD_NONE);
    for (int i = 0; i < 10; ++i)
        view->pollEvents();
    EXPECT_TRUE(view->isFullscreen());
    EXPECT_TRUE(realWindowSize(window()).equals(screen));
    EXPECT_TRUE(view->getFrameSize().equals(realWindowSize(window())));
    EXPECT_TRUE(view->getViewportRect().equals(CCEGLView::letterbox(screen, CCSize(960, 640))));
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(view->readFrame(rgba, w, h));
    EXPECT_EQ(desktop.w, w);
    EXPECT_EQ(desktop.h, h);

    pressKey(SDLK_F11, KMOD_NONE);
    for (int i = 0; i < 10; ++i)
        view->pollEvents();
    EXPECT_FALSE(view->isFullscreen());
    EXPECT_TRUE(realWindowSize(window()).equals(CCSize(960, 640)));
    EXPECT_TRUE(view->getFrameSize().equals(CCSize(960, 640)));
    EXPECT_TRUE(view->getViewportRect().equals(CCRect(0, 0, 960, 640)));
#endif
}

// Without a window manager a click reached the game, but the window never got the focus back and
// the game stayed paused behind it: the next screen stood still.
TEST_F(CCEGLViewX11Test, ClickWithoutAWindowManagerMakesTheWindowActive)
{
#ifndef FT_TEST_X11
    GTEST_FAIL() << "built without the X11 headers";
#else
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    CCDirector* director = CCDirector::sharedDirector();
    FocusListener focus;
    ASSERT_TRUE(x11input::focusElsewhere(window()));
    for (int i = 0; i < 10; ++i)
        view->pollEvents();
    ASSERT_TRUE(director->isPaused());
    EXPECT_EQ(1, focus.heard) << "the game is told once that the focus went";
    delegate.clear();

    ASSERT_TRUE(x11input::click(window(), 480, 320));
    for (int i = 0; i < 50 && director->isPaused(); ++i) {
        view->pollEvents();
        CCTime::sleepMicros(2000);
    }
    EXPECT_EQ("be", phases());
    EXPECT_TRUE(x11input::hasFocus(window()));
    EXPECT_FALSE(director->isPaused());
#endif
}

// A tablet preset on a laptop screen opened a window larger than the screen, its title bar out of
// reach. It opens at the largest size of the same shape that fits, and the picture fills it.
TEST_F(CCEGLViewX11Test, LargeDevicePresetOpensAWindowThatFitsTheScreen)
{
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    SDL_Rect usable{};
    ASSERT_EQ(0, SDL_GetDisplayUsableBounds(0, &usable));
    const struct {
        int w, h;
        float designW, designH;
    } cases[] = {{2048, 1536, 1024, 768}, {2436, 1125, 568, 320}, {1920, 1080, 568, 320}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ASSERT_TRUE(view->initWindowed("Five Tigers test", c.w, c.h));
        const CCSize real = realWindowSize(window());
        EXPECT_LE(real.width, usable.w);
        EXPECT_LE(real.height, usable.h);
        EXPECT_LT(real.width, c.w);
        EXPECT_NEAR(real.width / real.height, static_cast<float>(c.w) / c.h, 0.01f) << "the device's shape";
        EXPECT_TRUE(view->getFrameSize().equals(real));
        view->setDesignResolutionSize(c.designW, c.designH, kResolutionExactFit);
        const CCRect viewport = view->getViewportRect();
        EXPECT_TRUE(viewport.equals(CCRect(0, 0, real.width, real.height)));
        // The middle of the window is the middle of the picture.
        EXPECT_TRUE(view->viewToDesign(real.width / 2, real.height / 2)
                        .fuzzyEquals(CCPoint(c.designW / 2, c.designH / 2), 1.0f));
    }
    // A preset that fits keeps its size.
    ASSERT_TRUE(view->initWindowed("Five Tigers test", 1136, 640));
    EXPECT_TRUE(realWindowSize(window()).equals(CCSize(1136, 640)));
}

// Without a window manager nothing acted on Alt+F4: the game ignored the key, had no close button,
// and only a signal ended it. It ends on Alt+F4 as on the window's close.
TEST_F(CCEGLViewX11Test, AltF4EndsTheGameWithoutAWindowManager)
{
#ifndef FT_TEST_X11
    GTEST_FAIL() << "built without the X11 headers";
#else
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    auto openAfter = [&](std::initializer_list<const char*> chord) {
        EXPECT_TRUE(x11input::typeChord(window(), chord));
        bool open = true;
        for (int i = 0; i < 20 && open; ++i) { // the server's events, and a little more
            open = view->pollEvents();
            CCTime::sleepMicros(2000);
        }
        return open;
    };
    EXPECT_TRUE(openAfter({"F4"}));
    EXPECT_TRUE(openAfter({"Alt_L"}));
    EXPECT_TRUE(openAfter({"Control_L", "F4"}));
    ASSERT_FALSE(openAfter({"Alt_L", "F4"})) << "Alt+F4 closes the window";
    // The game's loop ends there, as after the close button.
    RecordingApp app;
    EXPECT_EQ(0, app.runMainLoop(-1));
    EXPECT_FALSE(view->pollEvents());
#endif
}

// --device ipad under a window manager on a 1280 x 800 screen put the picture's last rows below the
// screen: the fit kept 32 pixels for a title bar whatever frame the manager drew, and the window
// was centred without its frame. Where the manager says how large its frame is, the window and its
// frame fit the desktop's work area, the window keeping the device's shape; where it says nothing,
// the 32 pixels stay.
TEST_F(CCEGLViewX11Test, WindowAndTheFrameTheManagerTellsOfFitTheWorkArea)
{
#ifndef FT_TEST_X11
    GTEST_FAIL() << "built without the X11 headers";
#else
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    using Manager = x11input::FakeWindowManager;
    const struct Case {
        const char* what;
        Manager::Area area;
        Manager::Sides frame;
        bool tellsFrame;
        int w, h;             // the device
        int openedW, openedH; // the window
    } cases[] = {
        {"ipad, openbox's frame, no panel", {0, 0, 1280, 800}, {1, 1, 20, 5}, true, 1024, 768, 1024, 768},
        {"ipadretina, a top panel and a tall title", {0, 30, 1280, 770}, {4, 4, 40, 4}, true, 2048, 1536, 968, 726},
        {"iphonex, a side panel", {64, 0, 1216, 800}, {1, 1, 20, 5}, true, 2436, 1125, 1214, 560},
        {"ipadretina, a manager that says nothing", {0, 0, 1280, 800}, {1, 1, 20, 5}, false, 2048, 1536, 1024, 768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Manager manager;
        ASSERT_TRUE(manager.start(c.area, c.frame, c.tellsFrame));
        ASSERT_TRUE(view->initWindowed("Five Tigers test", c.w, c.h));
        const CCSize real = realWindowSize(window());
        EXPECT_TRUE(real.equals(CCSize(static_cast<float>(c.openedW), static_cast<float>(c.openedH))))
            << real.width << "x" << real.height;
        EXPECT_TRUE(view->getFrameSize().equals(real));
        if (!c.tellsFrame)
            continue;
        int x = 0, y = 0;
        ASSERT_TRUE(x11input::screenPosition(window(), x, y));
        EXPECT_GE(x - c.frame.left, c.area.x);
        EXPECT_GE(y - c.frame.top, c.area.y);
        EXPECT_LE(x + c.openedW + c.frame.right, c.area.x + c.area.width);
        EXPECT_LE(y + c.openedH + c.frame.bottom, c.area.y + c.area.height) << "the frame's bottom on screen";
    }
#endif
}

/*
 * Tests CCLayer's default size and placement, how touch registration follows both the enabled flag
 * and whether the layer is running, that claiming touches does not swallow them, and that
 * CCLayerColor paints its rectangle into a saved frame. runScene starts an empty scene under the
 * shared director so that added layers are running, and dispatcher gives the director's touch
 * dispatcher.
 */
#include <gtest/gtest.h>

#include "CoreTestNodes.h"
#include "EngineFixture.h"

using namespace cocos2d;

class CCLayerTest : public EngineFixture {
protected:
    CCScene* runScene()
    {
        CCScene* scene = CCScene::create();
        CCDirector::sharedDirector()->runWithScene(scene);
        return scene;
    }
    CCTouchDispatcher* dispatcher() { return CCDirector::sharedDirector()->getTouchDispatcher(); }
};

TEST_F(CCLayerTest, LayerFillsTheWindowFromTheOrigin)
{
    CCLayer* layer = CCLayer::create();
    EXPECT_EQ(CCSize(480, 320), layer->getContentSize());
    // With the anchor point ignored for position, the layer's origin stays at world (0, 0) even
    // though the anchor is 0.5.
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(CCPoint(0.5f, 0.5f), layer->getAnchorPoint());
    EXPECT_EQ(CCPoint(0, 0), layer->convertToWorldSpace(CCPointZero));
}

TEST_F(CCLayerTest, TouchRegistrationFollowsEnabledAndRunning)
{
    CCScene* scene = runScene();
    CCLayer* layer = CCLayer::create();
    layer->setTouchEnabled(true);
    // Enabling touches alone does not register; the layer is registered only while it is both
    // enabled and running, and removing it unregisters it.
    EXPECT_FALSE(dispatcher()->isDelegateRegistered(layer)) << "not running yet";
    scene->addChild(layer);
    EXPECT_TRUE(dispatcher()->isDelegateRegistered(layer));
    layer->setTouchEnabled(false);
    EXPECT_FALSE(dispatcher()->isDelegateRegistered(layer));
    layer->setTouchEnabled(true);
    EXPECT_TRUE(dispatcher()->isDelegateRegistered(layer));
    scene->removeChild(layer, true);
    EXPECT_FALSE(dispatcher()->isDelegateRegistered(layer));
}

namespace {
// A layer that claims every touch, to check it does not swallow.
class ClaimingLayer final : public CCLayer {
public:
    CREATE_FUNC(ClaimingLayer);
    bool ccTouchBegan(CCTouch*, CCEvent*) override
    {
        ++began;
        return true;
    }
    int began = 0;
};
} // namespace

TEST_F(CCLayerTest, TouchLayersClaimWithoutSwallowing)
{
    CCScene* scene = runScene();
    ClaimingLayer* low = ClaimingLayer::create();
    ClaimingLayer* high = ClaimingLayer::create();
    low->setTouchEnabled(true);
    high->setTouchEnabled(true);
    // Priority -1 puts high ahead of low; both counts reaching 1 shows a claim by high does not
    // stop low from getting the touch.
    high->setTouchPriority(-1);
    scene->addChild(low);
    scene->addChild(high);
    CCTouch touch;
    touch.setTouchInfo(0, CCPoint(10, 10), CCPoint(20, 620));
    dispatcher()->touchesBegan({&touch});
    EXPECT_EQ(1, high->began);
    EXPECT_EQ(1, low->began);
}

TEST_F(CCLayerTest, ColorLayerDrawsItsRectangleInItsColour)
{
    CCScene* scene = runScene();
    CCLayerColor* red = CCLayerColor::create(ccc4(255, 0, 0, 255), 100, 50);
    scene->addChild(red);
    EXPECT_EQ(CCSize(100, 50), red->getContentSize());
    EXPECT_EQ(255, red->getOpacity());

    const std::string path = dataDir() + "/frame.png";
    ASSERT_TRUE(CCEGLView::sharedOpenGLView()->saveFrameToPNG(path.c_str()));
    CCImage* image = new CCImage();
    ASSERT_TRUE(image->initWithImageFile(path.c_str()));
    // The 480 x 320 design is drawn at 960 x 640; rows run top to bottom.
    auto pixel = [&](int x, int y) {
        // Pixels are four bytes, RGBA, in rows of the image's width, top row first.
        const uint8_t* p = &image->getData()[(static_cast<size_t>(y) * image->getWidth() + x) * 4];
        return ccc4(p[0], p[1], p[2], p[3]);
    };
    // Pixel (20, 620) is design point (10, 10), inside the 100 x 50 layer at the origin; pixel
    // (400, 300) is design (200, 170), outside it.
    const ccColor4B inside = pixel(20, 620);
    EXPECT_GT(inside.r, 240);
    EXPECT_LT(inside.g, 16);
    const ccColor4B outside = pixel(400, 300);
    EXPECT_LT(outside.r, 16);
    image->release();
}

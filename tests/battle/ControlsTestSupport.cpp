/*
 * Runs a scene holding one empty layer, so tests can add controls to it and drive them with
 * touches injected through the GL view. Each touch carries an id, which lets overlapping touches
 * be replayed one event at a time.
 */
#include "ControlsTestSupport.h"

using namespace cocos2d;

void ControlsFixture::SetUp()
{
    EngineFixture::SetUp();
    CCScene* scene = CCScene::create();
    layer = CCLayer::create();
    scene->addChild(layer);
    CCDirector::sharedDirector()->runWithScene(scene);
}

void ControlsFixture::down(int id, float x, float y)
{
    CCEGLView::sharedOpenGLView()->injectTouchBegan(id, CCPoint(x, y));
}

void ControlsFixture::moveTo(int id, float x, float y)
{
    CCEGLView::sharedOpenGLView()->injectTouchMoved(id, CCPoint(x, y));
}

void ControlsFixture::up(int id, float x, float y)
{
    CCEGLView::sharedOpenGLView()->injectTouchEnded(id, CCPoint(x, y));
}

void ControlsFixture::cancel(int id, float x, float y)
{
    CCEGLView::sharedOpenGLView()->injectTouchCancelled(id, CCPoint(x, y));
}

CCSprite* ControlsFixture::blankSprite(float w, float h)
{
    // This sprite has no texture; the content size gives it an area for touch tests.
    CCSprite* sprite = CCSprite::create();
    sprite->setContentSize(CCSize(w, h));
    return sprite;
}

/*
 * Runs the game loop through a single director that is created on first use. Each frame measures
 * the elapsed time, advances the scheduler unless paused, switches to any scene queued by
 * replaceScene, draws the running scene through the view's render backend, and drains the
 * autorelease pool. The director builds and owns the scheduler, the action manager and the touch
 * dispatcher, and holds a reference on both the running and the queued scene. A starting scene
 * gets onEnter and then onEnterTransitionDidFinish; a stopping scene gets
 * onExitTransitionDidStart, onExit and cleanup.
 */
#include "CCDirector.h"

#include <algorithm>

#include "CCActionManager.h"
#include "CCAutoreleasePool.h"
#include "CCCommon.h"
#include "CCEGLView.h"
#include "CCPlatformMacros.h"
#include "CCRenderBackend.h"
#include "CCScene.h"
#include "CCScheduler.h"
#include "CCSpriteFrameCache.h"
#include "CCTextureCache.h"
#include "CCTime.h"
#include "CCTouchDispatcher.h"

namespace cocos2d {

namespace {
CCDirector* s_sharedDirector = nullptr;
}

CCDirector* CCDirector::sharedDirector()
{
    if (!s_sharedDirector)
        s_sharedDirector = new CCDirector();
    return s_sharedDirector;
}

CCDirector::CCDirector()
{
    m_pScheduler = new CCScheduler();
    m_pActionManager = new CCActionManager();
    // The scheduler is created first and handed the action manager before any frame runs.
    m_pScheduler->setActionManager(m_pActionManager);
    m_pTouchDispatcher = new CCTouchDispatcher();
}

void CCDirector::purgeSharedDirector()
{
    CCDirector* director = s_sharedDirector;
    if (!director)
        return;
    // Tear the scene down while this director is still the shared one: exiting nodes reach
    // the scheduler, the action manager and the touch dispatcher through it.
    if (director->m_pRunningScene) {
        director->m_pRunningScene->onExitTransitionDidStart();
        director->m_pRunningScene->onExit();
        director->m_pRunningScene->cleanup();
        CC_SAFE_RELEASE_NULL(director->m_pRunningScene);
    }
    CC_SAFE_RELEASE_NULL(director->m_pNextScene);
    director->m_pScheduler->unscheduleAll();
    director->m_pActionManager->removeAllActions();
    director->m_pTouchDispatcher->removeAllDelegates();
    s_sharedDirector = nullptr;
    // This is a release, not a delete: if a frame callback purged the director, the retain taken
    // by mainLoopWithDelta keeps it alive until that frame ends.
    director->release();
}

CCDirector::~CCDirector()
{
    // Only references are dropped here; the scene exit callbacks are run by purgeSharedDirector,
    // setNextScene or end.
    CC_SAFE_RELEASE_NULL(m_pRunningScene);
    CC_SAFE_RELEASE_NULL(m_pNextScene);
    delete m_pTouchDispatcher;
    m_pTouchDispatcher = nullptr;
    CC_SAFE_RELEASE_NULL(m_pScheduler);
    CC_SAFE_RELEASE_NULL(m_pActionManager);
}

void CCDirector::runWithScene(CCScene* scene)
{
    if (!scene) {
        CCLog("CCDirector::runWithScene: null scene ignored");
        return;
    }
    if (m_pRunningScene) {
        // A second start is turned into a queued replacement, so the switch happens in the next
        // frame.
        CCLog("CCDirector::runWithScene: a scene is already running; replacing it instead");
        replaceScene(scene);
        return;
    }
    scene->retain();
    m_pRunningScene = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
    // startAnimation clears the stopped flag and makes the first frame's delta zero.
    startAnimation();
}

void CCDirector::replaceScene(CCScene* scene)
{
    if (!scene) {
        CCLog("CCDirector::replaceScene: null scene ignored");
        return;
    }
    scene->retain();
    // A queued scene that has not been shown yet is dropped in favor of the newer one, so only the
    // last replaceScene before a frame takes effect.
    CC_SAFE_RELEASE(m_pNextScene);
    m_pNextScene = scene;
}

void CCDirector::setNextScene()
{
    CCScene* next = m_pNextScene;
    m_pNextScene = nullptr;
    CCScene* old = m_pRunningScene;
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    m_pRunningScene = next; // keeps the reference taken by replaceScene
    // The old scene is released only after the running pointer has moved to the new one, and only
    // after its exit callbacks have finished.
    if (old)
        old->release();
    if (next) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

void CCDirector::setOpenGLView(CCEGLView* view) { m_pobOpenGLView = view; }

CCSize CCDirector::getWinSize() const
{
    if (!m_pobOpenGLView)
        return CCSizeZero;
    const CCSize& design = m_pobOpenGLView->getDesignResolutionSize();
    // The design resolution wins when both of its sides are positive; for example, a design size
    // of 0x0 on a 1280x720 frame returns 1280x720.
    if (design.width > 0.0f && design.height > 0.0f)
        return design;
    return m_pobOpenGLView->getFrameSize();
}

CCPoint CCDirector::convertToGL(const CCPoint& viewPoint) const
{
    const CCSize frame = m_pobOpenGLView ? m_pobOpenGLView->getFrameSize() : CCSizeZero;
    // With no view, or with an empty frame, the point passes through unchanged.
    if (frame.width <= 0.0f || frame.height <= 0.0f)
        return viewPoint;
    // The view knows where the picture stands in its frame.
    return m_pobOpenGLView->viewToDesign(viewPoint.x, viewPoint.y);
}

CCPoint CCDirector::convertToUI(const CCPoint& glPoint) const
{
    const CCSize win = getWinSize();
    if (!m_pobOpenGLView || win.width <= 0.0f || win.height <= 0.0f)
        return glPoint;
    return m_pobOpenGLView->designToView(glPoint);
}

void CCDirector::pause() { m_bPaused = true; }

void CCDirector::resume()
{
    if (!m_bPaused)
        return;
    m_bPaused = false;
    // The time spent paused is not a frame's worth of game time.
    m_bNextDeltaTimeZero = true;
}

void CCDirector::stopAnimation() { m_bInvalid = true; }

void CCDirector::startAnimation()
{
    m_bInvalid = false;
    m_bNextDeltaTimeZero = true;
}

void CCDirector::purgeCachedData()
{
    CCSpriteFrameCache::sharedSpriteFrameCache()->removeUnusedSpriteFrames();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}

void CCDirector::calculateDeltaTime()
{
    const long long now = CCTime::monotonicMicros();
    if (m_bNextDeltaTimeZero) {
        m_fDeltaTime = 0.0f;
        m_bNextDeltaTimeZero = false;
    } else {
        // Microseconds become seconds, so 16667 µs gives about 0.0167; the clamp turns a clock
        // step backwards into 0.
        m_fDeltaTime = std::max(0.0f, static_cast<float>(now - m_lastUpdateMicros) / 1000000.0f);
    }
    m_lastUpdateMicros = now;
}

void CCDirector::mainLoop()
{
    // After stopAnimation or end, every frame does nothing.
    if (m_bInvalid || m_bPurgeDirectorInNextLoop)
        return;
    calculateDeltaTime();
    mainLoopWithDelta(m_fDeltaTime);
}

void CCDirector::mainLoopWithDelta(float dt)
{
    if (m_bInvalid || m_bPurgeDirectorInNextLoop)
        return;
    // Held for the frame: a callback may purge the shared director.
    retain();
    m_fDeltaTime = dt;
    // Pausing stops only the scheduler; scene switches, drawing, the pool drain and the frame
    // counter all keep running.
    if (!m_bPaused)
        m_pScheduler->update(dt);
    if (m_pNextScene)
        setNextScene();
    if (m_pobOpenGLView && !m_pobOpenGLView->isHeadless() && m_pobOpenGLView->getRenderBackend())
        drawScene();
    // The pool is drained last, so objects autoreleased during the update and the draw live for
    // the whole frame.
    CCPoolManager::sharedPoolManager()->pop();
    ++m_uTotalFrames;
    release();
}

void CCDirector::drawScene()
{
    CCRenderBackend* backend = m_pobOpenGLView ? m_pobOpenGLView->getRenderBackend() : nullptr;
    if (!backend)
        return;
    // Each frame is cleared to opaque black and starts from a reset matrix before the scene tree
    // is visited.
    backend->beginFrame(ccc4(0, 0, 0, 255));
    backend->resetMatrix();
    if (m_pRunningScene)
        m_pRunningScene->visit();
    backend->endFrame();
}

void CCDirector::end()
{
    if (m_bPurgeDirectorInNextLoop)
        return;
    // The flag makes later loops do nothing and makes a second call to end return early; the
    // running scene exits now, not at the next frame.
    m_bPurgeDirectorInNextLoop = true;
    CC_SAFE_RELEASE_NULL(m_pNextScene);
    if (m_pRunningScene) {
        CCScene* scene = m_pRunningScene;
        // The pointer is cleared before the callbacks, so any code that reaches the director
        // during exit finds no running scene.
        m_pRunningScene = nullptr;
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
}

} // namespace cocos2d

#pragma once
#include "CCGeometry.h"
#include "CCObject.h"

namespace cocos2d {

class CCScene;
class CCEGLView;
class CCScheduler;
class CCActionManager;
class CCTouchDispatcher;

// Runs the frame: delta time, scheduler (unless paused), pending scene switch, drawing, then the
// autorelease pool drain. Owns the scheduler, action manager and touch dispatcher.
class CCDirector : public CCObject {
public:
    static CCDirector* sharedDirector();
    // Drops the director and everything it owns (tests start from a fresh one).
    static void purgeSharedDirector();
    ~CCDirector() override;

    void runWithScene(CCScene* scene);
    // Takes effect at the next frame: the old scene gets onExit and cleanup, the new one onEnter
    // then onEnterTransitionDidFinish.
    void replaceScene(CCScene* scene);
    CCScene* getRunningScene() const { return m_pRunningScene; }
    CCScene* getNextScene() const { return m_pNextScene; }

    void setOpenGLView(CCEGLView* view);
    CCEGLView* getOpenGLView() const { return m_pobOpenGLView; }
    // The design size once a design resolution is set, else the frame size.
    CCSize getWinSize() const;
    CCSize getWinSizeInPixels() const { return getWinSize(); }
    CCSize getVisibleSize() const { return getWinSize(); }
    CCPoint getVisibleOrigin() const { return CCPointZero; }
    // Frame pixels (y down) to design points (y up) and back.
    CCPoint convertToGL(const CCPoint& viewPoint) const;
    CCPoint convertToUI(const CCPoint& glPoint) const;

    // Paused: the scheduler does not tick, drawing goes on.
    void pause();
    void resume();
    bool isPaused() const { return m_bPaused; }
    // Stopped: the frame loop runs no frames at all.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return !m_bInvalid; }
    double getAnimationInterval() const { return m_dAnimationInterval; }
    void setAnimationInterval(double interval) { m_dAnimationInterval = interval; }
    void purgeCachedData();
    void setDisplayStats(bool display) { m_bDisplayStats = display; }
    bool isDisplayStats() const { return m_bDisplayStats; }
    float getDeltaTime() const { return m_fDeltaTime; }
    unsigned int getTotalFrames() const { return m_uTotalFrames; }

    CCScheduler* getScheduler() const { return m_pScheduler; }
    CCActionManager* getActionManager() const { return m_pActionManager; }
    CCTouchDispatcher* getTouchDispatcher() const { return m_pTouchDispatcher; }

    // One frame with the delta time measured by the engine clock (windowed loop).
    void mainLoop();
    // One frame with a given delta time (headless stepping, benchmarks).
    void mainLoopWithDelta(float dt);
    // Draws the running scene into the view's renderer (no-op without one).
    void drawScene();
    // Ends the run: the scene gets onExit and cleanup; the application's loop returns.
    void end();
    bool isEnding() const { return m_bPurgeDirectorInNextLoop; }

private:
    CCDirector();
    void setNextScene();
    void calculateDeltaTime();

    CCScene* m_pRunningScene = nullptr;
    CCScene* m_pNextScene = nullptr;
    CCEGLView* m_pobOpenGLView = nullptr;
    CCScheduler* m_pScheduler = nullptr;
    CCActionManager* m_pActionManager = nullptr;
    CCTouchDispatcher* m_pTouchDispatcher = nullptr;
    bool m_bPaused = false;
    bool m_bInvalid = false;
    bool m_bDisplayStats = false;
    bool m_bPurgeDirectorInNextLoop = false;
    bool m_bNextDeltaTimeZero = true;
    double m_dAnimationInterval = 1.0 / 60.0;
    float m_fDeltaTime = 0.0f;
    unsigned int m_uTotalFrames = 0;
    long long m_lastUpdateMicros = 0;
};

} // namespace cocos2d

/*
 * Starts the game. It picks one of three layouts by the nearest aspect ratio of the device frame
 * and sets it as the exact-fit design resolution. It records the screen type and wide flag that
 * the helpers read, reports failed saves and runs the scene manager's top scene. Going to the
 * background stops the director's animation and pauses music and effects; coming back resumes
 * them.
 */
#include "AppDelegate.h"

#include <cmath>

#include "CCCommon.h"
#include "CCDirector.h"
#include "CCEGLView.h"
#include "GameHelpers.h"
#include "GameSave.h"
#include "SceneManager.h"
#include "SimpleAudioEngine.h"

using namespace cocos2d;

const AspectRatioRow AspectRatios[3] = {
    {1.775f, 568.0f, 320.0f, 1, true},
    {1.5f, 480.0f, 320.0f, 1, false},
    {1.33f, 1024.0f, 768.0f, 2, false},
};

int nearestAspectRatioIndex(float aspect, const AspectRatioRow* rows, int count)
{
    int best = 0;
    // rows must hold at least one entry; with count 1 row 0 is returned.
    float bestDistance = std::fabs(rows[0].aspectRatio - aspect);
    // Example: a 1136 x 640 frame (1.775) picks row 0. A 1.6 frame is 0.175, 0.1 and 0.27 away
    // from the three rows and picks row 1.
    for (int i = 1; i < count; ++i) {
        const float d = std::fabs(rows[i].aspectRatio - aspect);
        // Not greater, so an equally near later row wins.
        if (d <= bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

bool AppDelegate::applicationDidFinishLaunching()
{
    CCDirector* director = CCDirector::sharedDirector();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    director->setOpenGLView(view);
    director->setDisplayStats(false);

    const CCSize frame = view->getFrameSize();
    const float aspect = frame.width / frame.height;
    const int best = nearestAspectRatioIndex(aspect);
    CCLog(kCCLogDebug, "cocos2d width:%f height:%f Resolution:%d", frame.width, frame.height, best);

    // Exact fit: no borders, every frame shape stretched onto one of three layouts, and the
    // director's window size becomes the design size the screens lay out against.
    const AspectRatioRow& row = AspectRatios[best];
    view->setDesignResolutionSize(row.designWidth, row.designHeight, kResolutionExactFit);
    // Set here before any screen is built, so getScreenType returns this type instead of guessing
    // from the window size.
    s_wideScreen = row.wideScreen;
    s_screenType = row.screenType;

    GameSave::reportFailedSaves();
    SceneManager* scenes = SceneManager::getInstance();
    director->runWithScene(scenes->getTopScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    // Stopping the director's frame loop also halts every scheduled update until the game returns
    // to the foreground.
    CCDirector::sharedDirector()->stopAnimation();
    CocosDenshion::SimpleAudioEngine::sharedEngine()->pauseBackgroundMusic();
    CocosDenshion::SimpleAudioEngine::sharedEngine()->pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground()
{
    CCDirector::sharedDirector()->startAnimation();
    CocosDenshion::SimpleAudioEngine::sharedEngine()->resumeBackgroundMusic();
    CocosDenshion::SimpleAudioEngine::sharedEngine()->resumeAllEffects();
}

#pragma once

namespace cocos2d {

enum ccLanguageType {
    kLanguageEnglish = 0,
    kLanguageChinese,
    kLanguageFrench,
    kLanguageItalian,
    kLanguageGerman,
    kLanguageSpanish,
    kLanguageRussian,
    kLanguageKorean,
    kLanguageJapanese,
    kLanguageHungarian,
    kLanguagePortuguese,
    kLanguageArabic
};

enum TargetPlatform {
    kTargetWindows,
    kTargetLinux,
    kTargetMacOS,
    kTargetAndroid,
    kTargetIphone,
    kTargetIpad,
    kTargetBlackBerry,
    kTargetNaCl,
    kTargetEmscripten,
    kTargetTizen,
    kTargetWinRT,
    kTargetWP8
};

// The engine application. The game's subclass is constructed once; its constructor registers it as
// the shared application.
class CCApplication {
public:
    CCApplication();
    virtual ~CCApplication();
    static CCApplication* sharedApplication();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Calls applicationDidFinishLaunching and, when it succeeds, starts the frame loop's clock;
    // returns at once (0), as the platform's display link does. The frames run in runMainLoop.
    int run();
    // Windowed: runs frames at the animation interval until the window closes or the director
    // ends; returns the exit code. Headless: runs `frames` frames of the animation interval each.
    // Either way a quit request ends it before the next frame.
    int runMainLoop(int frames = -1);

    // Asks the frame loop to end as closing the window does. Safe in a signal handler: it only
    // sets a flag, which the loop reads before every frame. The request stays until cleared.
    static void requestQuit();
    static bool quitRequested();
    static void clearQuitRequest();

    virtual void setAnimationInterval(double interval);
    // From the locale (LC_ALL, LC_MESSAGES, LANG): "zh..." is Chinese.
    virtual ccLanguageType getCurrentLanguage();
    virtual TargetPlatform getTargetPlatform();

private:
    static CCApplication* s_sharedApplication;
};

} // namespace cocos2d

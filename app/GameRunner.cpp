#include "GameRunner.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "ADCommon.h"
#include "AppDelegate.h"
#include "CCApplication.h"
#include "CCCommon.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "CCUserDefault.h"
#include "KeyboardControls.h"
#include "LaunchServices.h"
#include "SimpleAudioEngine.h"
#include "StartupChecks.h"
#include "StorePage.h"

using namespace cocos2d;

namespace {

volatile std::sig_atomic_t s_quitSignal = 0;

// Only what is safe in a signal handler: two flags.
void onQuitSignal(int signal)
{
    s_quitSignal = signal;
    CCApplication::requestQuit();
}

} // namespace

void quitOnSignals()
{
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // A file read or written when the signal comes goes on; the frame loop looks at the flag.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
            continue;
        sigaction(signal, &action, nullptr);
    }
}

int quitSignal() { return s_quitSignal; }

const char* quitSignalName()
{
    switch (s_quitSignal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "";
    }
}

std::unique_ptr<AppDelegate> startGame(const AppOptions& options, const std::string& executableDir)
{
    if (options.debugLog)
        CCLogSetDebugToTerminal(true);
    if (!options.machineName.empty())
        ADCommon::setMachineName(options.machineName);
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    const std::string resourcesDir = resolveResourcesDir(options, std::getenv("FIVETIGERS_RESOURCES"), executableDir);
    files->setResourceDirectory(resourcesDir);
    const std::string home = homeDirectory();
    const std::string dataDir =
        resolveDataDir(options, std::getenv("FIVETIGERS_DATA_DIR"), std::getenv("XDG_DATA_HOME"), home.c_str());
    // Before anything is shown or played: a run whose progress cannot be kept, or that has nothing
    // to show, ends here with the reason.
    std::string problem;
    if (!prepareDataDirectory(dataDir, problem) || !checkResourceDirectory(resourcesDir, problem)) {
        std::fprintf(stderr, "fivetigers: %s\n", problem.c_str());
        return nullptr;
    }
    files->setWritablePath(dataDir);

    // Only web addresses: the value ends up in the system's URL opener.
    if (const char* store = std::getenv("FIVETIGERS_STORE_URL")) {
        const std::string url = store;
        if (url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0)
            setStorePageAddress(url);
        else if (!url.empty())
            std::fprintf(stderr, "fivetigers: FIVETIGERS_STORE_URL is not an http(s) address; keeping %s\n",
                         storePageAddress().c_str());
    }

    CCEGLView* view = CCEGLView::sharedOpenGLView();
    const bool viewReady = options.headless
                               ? view->initHeadless(options.frameWidth, options.frameHeight)
                               : view->initWindowed("Five Tigers", options.frameWidth, options.frameHeight);
    if (!viewReady) {
        if (view->hasNoDisplay())
            std::fprintf(stderr, "fivetigers: cannot open a window (no display; try --headless)\n");
        else
            std::fprintf(stderr, "fivetigers: cannot open a %dx%d window (try --headless)\n", options.frameWidth,
                         options.frameHeight);
        return nullptr;
    }
    // A window plays the sounds; a headless run has none to play.
    if (!options.headless)
        CocosDenshion::SimpleAudioEngine::sharedEngine()->useBackend(CocosDenshion::createPlatformAudioBackend());

    return launchGame();
}

std::unique_ptr<AppDelegate> launchGame()
{
    // Constructing it registers it as the shared application.
    auto app = std::make_unique<AppDelegate>();
    CCApplication::sharedApplication()->run();
    // The title scene is built and set to run before the services start, as on the phone.
    runLaunchServices();
    return app;
}

bool reportUnsavedProgress(const char* program)
{
    CCUserDefault* saves = CCUserDefault::sharedUserDefault();
    if (!saves->hasUnsavedValues())
        return false;
    std::fprintf(stderr, "%s: cannot save %s: %s\n", program, CCUserDefault::getXMLFilePath().c_str(),
                 saves->lastSaveError().c_str());
    return true;
}

int runGame(const AppOptions& options, const std::string& executableDir)
{
    std::unique_ptr<AppDelegate> app = startGame(options, executableDir);
    if (!app)
        return 1;
    CCEGLView* view = CCEGLView::sharedOpenGLView();

    // One mouse cannot hold the stick and a button at once: on the desktop the keyboard presses the
    // battle's controls as further fingers.
    KeyboardControls* keys = KeyboardControls::create();
    keys->retain();
    keys->attach(view);

    int rc = app->runMainLoop(options.headless ? options.frames : -1);
    keys->detach();
    keys->release();
    // Progress that never reached the disk fails the run, after one last try.
    CCUserDefault::sharedUserDefault()->flush();
    if (reportUnsavedProgress("fivetigers"))
        rc = 1;
    std::string why;
    if (options.headless && !options.screenshot.empty() && !view->saveFrameToPNG(options.screenshot.c_str(), &why)) {
        std::fprintf(stderr, "fivetigers: cannot write the screenshot %s: %s\n", options.screenshot.c_str(),
                     why.c_str());
        rc = 1;
    }
    return rc;
}

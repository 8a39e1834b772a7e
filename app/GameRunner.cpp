#include "GameRunner.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <pthread.h>
#include <unistd.h>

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

// How long the orderly end after a quit signal may take before the process ends by itself. It must
// outlast the longest end that is still moving: the wait for a page opener, at most 3 s after the
// opener's start, which was before the signal.
constexpr unsigned kQuitBoundSeconds = 5;

// A signal this soon after the first is the same request sent twice, not a second one: timeout(1)
// sends its TERM to the process and to its process group, and a closed terminal sends HUP to the
// game and again through the shell it was started from.
constexpr long long kSameRequestNs = 1000 * 1000 * 1000;

volatile std::sig_atomic_t s_quitSignal = 0;
// When the first quit signal came (CLOCK_MONOTONIC, ns); 0 before it.
std::atomic<long long> s_firstRequestNs{0};
static_assert(std::atomic<long long>::is_always_lock_free, "the first request is kept by a signal handler");
// "fivetigers: did not end within 5 s of ", written before the signal's name.
char s_overdueLine[160] = "";

// What follows runs in signal handlers: write(2), sigaction, alarm, clock_gettime, raise and _exit
// only.

void writeToStderr(const char* text)
{
    size_t length = 0;
    while (text[length] != '\0')
        ++length;
    while (length > 0) {
        const ssize_t written = ::write(STDERR_FILENO, text, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<size_t>(written);
    }
}

// The orderly end did not finish in time: most likely a call that does not return (a named pipe
// opened for reading, a hung network share). The saves are written to a temporary file and renamed,
// so ending here tears none of them.
void endOverdueRun(int)
{
    // A stderr that does not take the line (a pipe no one reads) must not hold the process either:
    // the next alarm comes into this handler again and ends it there.
    static volatile std::sig_atomic_t entered = 0;
    if (entered != 0)
        ::_exit(1);
    entered = 1;
    ::alarm(1);
    writeToStderr(s_overdueLine);
    writeToStderr(quitSignalName());
    writeToStderr("; ending now\n");
    ::_exit(1);
}

// From the first quit signal on, the process ends within the bound whatever it is doing. An alarm
// that whoever started the process left pending (a test's time limit) is kept when it comes sooner
// and would end the process by itself.
void armQuitBound()
{
    const unsigned pending = ::alarm(0);
    struct sigaction current {};
    if (pending != 0 && pending <= kQuitBoundSeconds && sigaction(SIGALRM, nullptr, &current) == 0 &&
        current.sa_handler == SIG_DFL) {
        ::alarm(pending);
        return;
    }
    struct sigaction action {};
    action.sa_handler = endOverdueRun;
    action.sa_flags = SA_NODEFER;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
    ::alarm(kQuitBoundSeconds);
}

void onQuitSignal(int signal)
{
    const int savedErrno = errno;
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // Never 0, which stands for "no request yet".
    const long long nowNs = static_cast<long long>(now.tv_sec) * 1000 * 1000 * 1000 + now.tv_nsec + 1;
    long long firstNs = 0;
    if (s_firstRequestNs.compare_exchange_strong(firstNs, nowNs)) {
        s_quitSignal = signal;
        CCApplication::requestQuit();
        armQuitBound();
    } else if (nowNs - firstNs >= kSameRequestNs) {
        // Asked again: the one asking does not want to wait for the orderly end. The signal's own
        // action ends the process once this handler returns, so its status names the signal.
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        sigemptyset(&byDefault.sa_mask);
        sigaction(signal, &byDefault, nullptr);
        ::raise(signal);
    }
    errno = savedErrno;
}

} // namespace

void quitOnSignals(const char* program)
{
    std::snprintf(s_overdueLine, sizeof s_overdueLine, "%s: did not end within %u s of ", program, kQuitBoundSeconds);
    // The bound's alarm must reach the process even when whoever started it blocked SIGALRM; the
    // threads started later take this mask.
    sigset_t alarmOnly;
    sigemptyset(&alarmOnly);
    sigaddset(&alarmOnly, SIGALRM);
    pthread_sigmask(SIG_UNBLOCK, &alarmOnly, nullptr);
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // A file read or written when the signal comes goes on; the frame loop looks at the flag, and a
    // call that never returns is cut short by the bound.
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

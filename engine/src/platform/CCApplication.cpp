#include "CCApplication.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCTime.h"

namespace cocos2d {

CCApplication* CCApplication::s_sharedApplication = nullptr;

namespace {

// How long the windowed loop waits between checks while the frame loop is stopped (background).
constexpr long long kStoppedPollMicros = 10000;

struct LanguagePrefix {
    const char* prefix;
    ccLanguageType language;
};

constexpr LanguagePrefix kLanguages[] = {
    {"zh", kLanguageChinese},  {"en", kLanguageEnglish},   {"fr", kLanguageFrench},     {"de", kLanguageGerman},
    {"it", kLanguageItalian},  {"es", kLanguageSpanish},   {"ru", kLanguageRussian},    {"ko", kLanguageKorean},
    {"ja", kLanguageJapanese}, {"hu", kLanguageHungarian}, {"pt", kLanguagePortuguese}, {"ar", kLanguageArabic},
};

// The locale variable that decides message language, in POSIX precedence.
const char* localeName()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return "";
}

// Set from a signal handler: only a lock-free atomic may be touched there.
std::atomic<bool> s_quitRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a quit request must be safe to set in a signal handler");

long long intervalMicros(double seconds)
{
    long long micros = static_cast<long long>(seconds * 1000000.0);
    return micros > 0 ? micros : 1;
}

} // namespace

CCApplication::CCApplication() { s_sharedApplication = this; }

CCApplication::~CCApplication()
{
    if (s_sharedApplication == this)
        s_sharedApplication = nullptr;
}

CCApplication* CCApplication::sharedApplication() { return s_sharedApplication; }

int CCApplication::run()
{
    if (!applicationDidFinishLaunching())
        return 1;
    CCDirector::sharedDirector()->startAnimation();
    return 0;
}

int CCApplication::runMainLoop(int frames)
{
    CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
    if (!view)
        view = CCEGLView::sharedOpenGLView();

    // The director is looked up every frame: a frame's callbacks may purge and replace it.
    if (view->isHeadless()) {
        // Stepped with a fixed delta so a headless run is the same on every machine.
        for (int frame = 0; frames < 0 || frame < frames; ++frame) {
            CCDirector* director = CCDirector::sharedDirector();
            if (director->isEnding() || quitRequested())
                break;
            if (director->isAnimating())
                director->mainLoopWithDelta(static_cast<float>(director->getAnimationInterval()));
            else if (frames < 0)
                CCTime::sleepMicros(kStoppedPollMicros); // waiting for a restart or the end; do not spin
        }
        return 0;
    }

    long long nextFrame = CCTime::monotonicMicros();
    for (;;) {
        CCDirector* director = CCDirector::sharedDirector();
        if (!view->pollEvents() || director->isEnding() || quitRequested())
            break;
        if (!director->isAnimating()) {
            CCTime::sleepMicros(kStoppedPollMicros);
            nextFrame = CCTime::monotonicMicros();
            continue;
        }
        nextFrame += intervalMicros(director->getAnimationInterval());
        director->mainLoop();
        const long long now = CCTime::monotonicMicros();
        if (nextFrame > now)
            CCTime::sleepMicros(nextFrame - now);
        else
            nextFrame = now; // fell behind (a long hit-stop): do not race to catch up
    }
    return 0;
}

void CCApplication::requestQuit() { s_quitRequested.store(true, std::memory_order_relaxed); }

bool CCApplication::quitRequested() { return s_quitRequested.load(std::memory_order_relaxed); }

void CCApplication::clearQuitRequest() { s_quitRequested.store(false, std::memory_order_relaxed); }

void CCApplication::setAnimationInterval(double interval)
{
    CCDirector::sharedDirector()->setAnimationInterval(interval);
}

ccLanguageType CCApplication::getCurrentLanguage()
{
    const char* locale = localeName();
    char prefix[3] = {0, 0, 0};
    for (int i = 0; i < 2 && locale[i]; ++i)
        prefix[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i])));
    for (const LanguagePrefix& entry : kLanguages) {
        if (std::strcmp(prefix, entry.prefix) == 0)
            return entry.language;
    }
    return kLanguageEnglish;
}

TargetPlatform CCApplication::getTargetPlatform() { return kTargetLinux; }

} // namespace cocos2d

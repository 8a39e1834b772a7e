#include "SimpleAudioEngine.h"

#include <set>
#include <string>

#include "CCCommon.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "MixerAudio.h"

namespace CocosDenshion {

using cocos2d::CCFileUtils;

namespace {

SimpleAudioEngine* s_sharedEngine = nullptr;
// Sound names already reported missing, so a sound played every frame logs once.
std::set<std::string> s_reportedMissing;
// The device failed to open once; trying again every call would only repeat the failure.
bool s_deviceFailed = false;

float clampVolume(float volume)
{
    if (!(volume > 0.0f)) // also catches NaN
        return 0.0f;
    return volume > 1.0f ? 1.0f : volume;
}

// Full path of an existing sound file, or empty (logged once per name) when there is none.
std::string existingSound(const char* path)
{
    if (!path || !*path)
        return std::string();
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    std::string full = files->fullPathForFilename(path);
    if (files->isFileExist(full))
        return full;
    if (s_reportedMissing.insert(path).second)
        cocos2d::CCLog("SimpleAudioEngine: sound file \"%s\" not found (looked for \"%s\")", path, full.c_str());
    return std::string();
}

MixerAudio* mixerOf(void* impl) { return static_cast<MixerAudio*>(impl); }

} // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine()
{
    if (!s_sharedEngine)
        s_sharedEngine = new SimpleAudioEngine();
    return s_sharedEngine;
}

void SimpleAudioEngine::end()
{
    delete s_sharedEngine;
    s_sharedEngine = nullptr;
}

SimpleAudioEngine::SimpleAudioEngine()
{
    s_reportedMissing.clear();
    s_deviceFailed = false;
}

SimpleAudioEngine::~SimpleAudioEngine() { delete mixerOf(m_impl); }

// The mixer when sound can actually be heard: opened on first need, and never for a headless view.
static MixerAudio* activeMixer(void*& impl, float musicVolume, float effectsVolume)
{
    if (impl)
        return mixerOf(impl);
    if (s_deviceFailed)
        return nullptr;
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    if (!view || view->isHeadless())
        return nullptr;
    std::unique_ptr<MixerAudio> mixer = MixerAudio::open();
    if (!mixer) {
        s_deviceFailed = true;
        return nullptr;
    }
    mixer->setMusicVolume(musicVolume);
    mixer->setEffectsVolume(effectsVolume);
    impl = mixer.release();
    return mixerOf(impl);
}

void SimpleAudioEngine::record(const char* op, const char* file, bool loop, float value)
{
    AudioCall call;
    call.op = op;
    call.file = file ? file : "";
    call.loop = loop;
    call.value = value;
    // Dropping half at once keeps the cost per call constant while the record stays bounded.
    if (m_calls.size() >= kMaxRecordedCalls)
        m_calls.erase(m_calls.begin(), m_calls.begin() + kMaxRecordedCalls / 2);
    m_calls.push_back(call);
}

void SimpleAudioEngine::preloadBackgroundMusic(const char* path)
{
    record("preloadBackgroundMusic", path);
    const std::string full = existingSound(path);
    if (full.empty())
        return;
    if (MixerAudio* mixer = activeMixer(m_impl, m_musicVolume, m_effectsVolume))
        mixer->preloadMusic(full);
}

void SimpleAudioEngine::playBackgroundMusic(const char* path, bool loop)
{
    record("playBackgroundMusic", path, loop);
    m_musicPaused = false;
    const std::string full = existingSound(path);
    MixerAudio* mixer = activeMixer(m_impl, m_musicVolume, m_effectsVolume);
    if (full.empty()) {
        // Asking for another tune ends the old one even when the new one cannot play.
        if (mixer)
            mixer->stopMusic(false);
        m_musicPlaying = false;
        m_currentMusic.clear();
        return;
    }
    m_currentMusic = path;
    m_musicPlaying = mixer ? mixer->playMusic(full, loop) : true;
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData)
{
    record("stopBackgroundMusic", nullptr, false, releaseData ? 1.0f : 0.0f);
    m_musicPlaying = false;
    m_musicPaused = false;
    m_currentMusic.clear();
    if (m_impl)
        mixerOf(m_impl)->stopMusic(releaseData);
}

void SimpleAudioEngine::pauseBackgroundMusic()
{
    record("pauseBackgroundMusic");
    if (!m_musicPlaying)
        return;
    m_musicPaused = true;
    if (m_impl)
        mixerOf(m_impl)->pauseMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic()
{
    record("resumeBackgroundMusic");
    if (!m_musicPaused)
        return;
    m_musicPaused = false;
    if (m_impl)
        mixerOf(m_impl)->resumeMusic();
}

void SimpleAudioEngine::rewindBackgroundMusic()
{
    record("rewindBackgroundMusic");
    if (m_musicPlaying && m_impl)
        mixerOf(m_impl)->rewindMusic();
}

bool SimpleAudioEngine::isBackgroundMusicPlaying()
{
    // A tune played once ends on its own; only the mixer knows when.
    if (m_impl)
        return mixerOf(m_impl)->isMusicPlaying();
    return m_musicPlaying && !m_musicPaused;
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume)
{
    m_musicVolume = clampVolume(volume);
    record("setBackgroundMusicVolume", nullptr, false, m_musicVolume);
    if (m_impl)
        mixerOf(m_impl)->setMusicVolume(m_musicVolume);
}

void SimpleAudioEngine::setEffectsVolume(float volume)
{
    m_effectsVolume = clampVolume(volume);
    record("setEffectsVolume", nullptr, false, m_effectsVolume);
    if (m_impl)
        mixerOf(m_impl)->setEffectsVolume(m_effectsVolume);
}

unsigned int SimpleAudioEngine::playEffect(const char* path, bool loop, float /*pitch*/, float /*pan*/, float /*gain*/)
{
    record("playEffect", path, loop);
    const std::string full = existingSound(path);
    if (full.empty())
        return 0;
    const unsigned int id = m_nextEffectId++;
    if (m_nextEffectId == 0) // 0 means "nothing plays"; never hand it out after a wrap
        m_nextEffectId = 1;
    if (MixerAudio* mixer = activeMixer(m_impl, m_musicVolume, m_effectsVolume)) {
        if (!mixer->playEffect(full, loop, id))
            return 0;
    }
    return id;
}

void SimpleAudioEngine::pauseEffect(unsigned int soundId)
{
    record("pauseEffect", nullptr, false, static_cast<float>(soundId));
    if (m_impl)
        mixerOf(m_impl)->pauseEffect(soundId);
}

void SimpleAudioEngine::pauseAllEffects()
{
    record("pauseAllEffects");
    m_effectsPaused = true;
    if (m_impl)
        mixerOf(m_impl)->pauseAllEffects();
}

void SimpleAudioEngine::resumeEffect(unsigned int soundId)
{
    record("resumeEffect", nullptr, false, static_cast<float>(soundId));
    if (m_impl)
        mixerOf(m_impl)->resumeEffect(soundId);
}

void SimpleAudioEngine::resumeAllEffects()
{
    record("resumeAllEffects");
    m_effectsPaused = false;
    if (m_impl)
        mixerOf(m_impl)->resumeAllEffects();
}

void SimpleAudioEngine::stopEffect(unsigned int soundId)
{
    record("stopEffect", nullptr, false, static_cast<float>(soundId));
    if (m_impl)
        mixerOf(m_impl)->stopEffect(soundId);
}

void SimpleAudioEngine::stopAllEffects()
{
    record("stopAllEffects");
    if (m_impl)
        mixerOf(m_impl)->stopAllEffects();
}

void SimpleAudioEngine::preloadEffect(const char* path)
{
    record("preloadEffect", path);
    const std::string full = existingSound(path);
    if (full.empty())
        return;
    if (MixerAudio* mixer = activeMixer(m_impl, m_musicVolume, m_effectsVolume))
        mixer->preloadEffect(full);
}

void SimpleAudioEngine::unloadEffect(const char* path)
{
    record("unloadEffect", path);
    if (m_impl && path && *path)
        mixerOf(m_impl)->unloadEffect(CCFileUtils::sharedFileUtils()->fullPathForFilename(path));
}

} // namespace CocosDenshion

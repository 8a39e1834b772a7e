/*
 * Wraps an optional audio backend behind a lazily created singleton, and keeps its own record of
 * music state, volumes and effect ids so callers get answers even with no backend attached. Every
 * play and preload first goes through existingSound, which resolves the name through the file
 * utilities, refuses files over the resource size limit and logs each bad name once. The backend
 * then receives both the name and the resolved path, which is empty when the file was missing or
 * refused. Volumes are clamped and stored here, then pushed to whichever backend useBackend
 * installs.
 */
#include "SimpleAudioEngine.h"

#include <set>
#include <string>
#include <sys/stat.h>

#include "CCCommon.h"
#include "CCFileUtils.h"

namespace CocosDenshion {

using cocos2d::CCFileUtils;

namespace {

// Created on the first sharedEngine call and deleted by end; a later sharedEngine call builds a
// fresh one.
SimpleAudioEngine* s_sharedEngine = nullptr;
// Sound names already reported missing or refused, so a sound played every frame logs once.
std::set<std::string> s_reportedMissing;

// Maps any input into 0..1: -0.5 and NaN give 0, 1.7 gives 1, and 0.3 stays 0.3.
float clampVolume(float volume)
{
    if (!(volume > 0.0f)) // also catches NaN
        return 0.0f;
    return volume > 1.0f ? 1.0f : volume;
}

// Name handed to the backend; a null path becomes the empty string.
const char* nameOf(const char* path) { return path ? path : ""; }

// Full path of an existing sound file, or empty (logged once per name) when there is none, or
// when it is too large to be one: the mixer would read such a file whole.
std::string existingSound(const char* path)
{
    // A null or empty name yields an empty path without logging.
    if (!path || !*path)
        return std::string();
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    std::string full = files->fullPathForFilename(path);
    // Asked by the name, not the full path: a relative resource folder would otherwise be put in
    // front of the path twice and every sound counted missing.
    struct stat info {};
    if (files->isFileExist(path) && ::stat(full.c_str(), &info) == 0) {
        // A file of exactly kMaxResourceBytes is accepted; one byte more is refused.
        if (static_cast<unsigned long long>(info.st_size) <= CCFileUtils::kMaxResourceBytes)
            return full;
        // insert(...).second is true only the first time a name is reported, so a refusal and an
        // absence share the same once-only log.
        if (s_reportedMissing.insert(path).second)
            cocos2d::CCLog("SimpleAudioEngine: refusing sound file \"%s\" (\"%s\"): %lld bytes, more than any "
                           "resource of the game (at most %lu MiB)",
                           path, full.c_str(), static_cast<long long>(info.st_size),
                           CCFileUtils::kMaxResourceBytes / (1024 * 1024));
        return std::string();
    }
    if (s_reportedMissing.insert(path).second)
        cocos2d::CCLog("SimpleAudioEngine: sound file \"%s\" not found (looked for \"%s\")", path, full.c_str());
    return std::string();
}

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

// Clearing the report set lets a new engine log each missing sound again.
SimpleAudioEngine::SimpleAudioEngine() { s_reportedMissing.clear(); }

SimpleAudioEngine::~SimpleAudioEngine() = default;

// Passing nullptr detaches the backend, and the engine then keeps only its own state. A new
// backend is given the stored volumes, so volume changes made before it arrived still apply.
void SimpleAudioEngine::useBackend(std::unique_ptr<CCAudioBackend> backend)
{
    m_backend = std::move(backend);
    if (m_backend) {
        m_backend->setBackgroundMusicVolume(m_musicVolume);
        m_backend->setEffectsVolume(m_effectsVolume);
    }
}

void SimpleAudioEngine::preloadBackgroundMusic(const char* path)
{
    const std::string full = existingSound(path);
    if (m_backend)
        m_backend->preloadBackgroundMusic(nameOf(path), full);
}

void SimpleAudioEngine::playBackgroundMusic(const char* path, bool loop)
{
    // A new play request always clears a pause.
    m_musicPaused = false;
    const std::string full = existingSound(path);
    // Asking for another tune ends the old one even when the new one cannot play.
    const bool started = m_backend ? m_backend->playBackgroundMusic(nameOf(path), full, loop) : true;
    // Without a backend, started counts as true, so the bookkeeping alone reports the tune as
    // playing. A missing or refused file clears the current tune whatever the backend answered.
    if (full.empty()) {
        m_musicPlaying = false;
        m_currentMusic.clear();
        return;
    }
    m_currentMusic = path;
    m_musicPlaying = started;
}

void SimpleAudioEngine::stopBackgroundMusic(bool releaseData)
{
    m_musicPlaying = false;
    m_musicPaused = false;
    m_currentMusic.clear();
    if (m_backend)
        m_backend->stopBackgroundMusic(releaseData);
}

void SimpleAudioEngine::pauseBackgroundMusic()
{
    // Pausing while nothing plays leaves the paused flag unset; the backend is told regardless.
    if (m_musicPlaying)
        m_musicPaused = true;
    if (m_backend)
        m_backend->pauseBackgroundMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic()
{
    m_musicPaused = false;
    if (m_backend)
        m_backend->resumeBackgroundMusic();
}

void SimpleAudioEngine::rewindBackgroundMusic()
{
    if (m_backend)
        m_backend->rewindBackgroundMusic();
}

bool SimpleAudioEngine::isBackgroundMusicPlaying()
{
    // True only while a tune was started and is not paused, and, when a backend exists, while the
    // backend does not report it ended.
    return m_musicPlaying && !m_musicPaused && !(m_backend && m_backend->hasMusicEnded());
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume)
{
    m_musicVolume = clampVolume(volume);
    if (m_backend)
        m_backend->setBackgroundMusicVolume(m_musicVolume);
}

void SimpleAudioEngine::setEffectsVolume(float volume)
{
    m_effectsVolume = clampVolume(volume);
    if (m_backend)
        m_backend->setEffectsVolume(m_effectsVolume);
}

unsigned int SimpleAudioEngine::playEffect(const char* path, bool loop, float /*pitch*/, float /*pan*/, float /*gain*/)
{
    const std::string full = existingSound(path);
    // A missing or refused file is still reported to the backend, with the empty path and id 0,
    // and the caller gets 0.
    if (full.empty()) {
        if (m_backend)
            m_backend->playEffect(nameOf(path), full, loop, 0);
        return 0;
    }
    // Ids come from a counter: with m_nextEffectId at UINT_MAX the id is UINT_MAX and the counter
    // wraps to 0, which the next line turns into 1.
    const unsigned int id = m_nextEffectId++;
    if (m_nextEffectId == 0) // 0 means "nothing plays"; never hand it out after a wrap
        m_nextEffectId = 1;
    // An id refused by the backend is still used up, and the caller gets 0.
    if (m_backend && !m_backend->playEffect(nameOf(path), full, loop, id))
        return 0;
    return id;
}

void SimpleAudioEngine::pauseEffect(unsigned int soundId)
{
    if (m_backend)
        m_backend->pauseEffect(soundId);
}

void SimpleAudioEngine::pauseAllEffects()
{
    m_effectsPaused = true;
    if (m_backend)
        m_backend->pauseAllEffects();
}

void SimpleAudioEngine::resumeEffect(unsigned int soundId)
{
    if (m_backend)
        m_backend->resumeEffect(soundId);
}

void SimpleAudioEngine::resumeAllEffects()
{
    m_effectsPaused = false;
    if (m_backend)
        m_backend->resumeAllEffects();
}

void SimpleAudioEngine::stopEffect(unsigned int soundId)
{
    if (m_backend)
        m_backend->stopEffect(soundId);
}

void SimpleAudioEngine::stopAllEffects()
{
    if (m_backend)
        m_backend->stopAllEffects();
}

void SimpleAudioEngine::preloadEffect(const char* path)
{
    const std::string full = existingSound(path);
    if (m_backend)
        m_backend->preloadEffect(nameOf(path), full);
}

void SimpleAudioEngine::unloadEffect(const char* path)
{
    if (!m_backend)
        return;
    // Unlike the play and preload paths, this resolves the name without the existence and size
    // check, so unloading an absent sound logs nothing.
    const std::string full = path && *path ? CCFileUtils::sharedFileUtils()->fullPathForFilename(path) : std::string();
    m_backend->unloadEffect(nameOf(path), full);
}

} // namespace CocosDenshion

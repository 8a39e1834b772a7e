#pragma once
#include <memory>
#include <string>
#include "CCAudioBackend.h"

namespace CocosDenshion {

// Effects and background music (MP3) through the installed backend (CCAudioBackend); without one
// nothing is heard. A missing sound file is logged once and plays nothing.
class SimpleAudioEngine {
public:
    static SimpleAudioEngine* sharedEngine();
    // Drops the engine and its backend (closing the device); the next sharedEngine() is a fresh
    // one without a backend.
    static void end();

    // Replaces the backend (null: play nothing). The new one gets the current volumes.
    void useBackend(std::unique_ptr<CCAudioBackend> backend);
    CCAudioBackend* backend() const { return m_backend.get(); }

    void preloadBackgroundMusic(const char* path);
    void playBackgroundMusic(const char* path, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic() { return true; }
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume() const { return m_effectsVolume; }
    void setEffectsVolume(float volume);

    // Returns an id (0 when nothing plays).
    unsigned int playEffect(const char* path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    void pauseEffect(unsigned int soundId);
    void pauseAllEffects();
    void resumeEffect(unsigned int soundId);
    void resumeAllEffects();
    void stopEffect(unsigned int soundId);
    void stopAllEffects();
    void preloadEffect(const char* path);
    void unloadEffect(const char* path);

    // The tune last asked for while it plays or is paused; empty once stopped or missing.
    const std::string& currentMusic() const { return m_currentMusic; }
    bool isMusicPaused() const { return m_musicPaused; }
    bool areEffectsPaused() const { return m_effectsPaused; }

private:
    SimpleAudioEngine();
    ~SimpleAudioEngine();

    std::unique_ptr<CCAudioBackend> m_backend;
    std::string m_currentMusic;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    bool m_effectsPaused = false;
    unsigned int m_nextEffectId = 1;
};

} // namespace CocosDenshion

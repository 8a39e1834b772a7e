#pragma once
#include <memory>
#include <string>

namespace CocosDenshion {

// Where SimpleAudioEngine's sounds go. The engine keeps the game's side of the audio (volumes, the
// tune it asked for, what is paused, effect ids) and looks the sound files up; the backend makes
// the sound. Every call the game makes reaches the backend in order, also for a sound file that
// does not exist: `name` is the file name as the game gave it (never null), `fullPath` the file
// found for it, empty when there is none, and then there is nothing to play.
//
// Whoever starts the engine installs the backend (SimpleAudioEngine::useBackend): the desktop game
// the platform's mixer for a window, tests one that records. Without one the engine plays nothing.
class CCAudioBackend {
public:
    virtual ~CCAudioBackend() = default;

    virtual void preloadBackgroundMusic(const char* name, const std::string& fullPath) = 0;
    // Stops the tune before it. False when the new one cannot play.
    virtual bool playBackgroundMusic(const char* name, const std::string& fullPath, bool loop) = 0;
    virtual void stopBackgroundMusic(bool releaseData) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void rewindBackgroundMusic() = 0;
    // A tune played once ends on its own, and only the backend hears it end. False for a backend
    // that cannot tell.
    virtual bool hasMusicEnded() const = 0;
    // Volumes from 0 to 1; the engine has clamped them.
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;

    // Plays the effect under the engine's id (0 when the file is missing). False when it cannot play.
    virtual bool playEffect(const char* name, const std::string& fullPath, bool loop, unsigned int soundId) = 0;
    virtual void pauseEffect(unsigned int soundId) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeEffect(unsigned int soundId) = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopEffect(unsigned int soundId) = 0;
    virtual void stopAllEffects() = 0;
    virtual void preloadEffect(const char* name, const std::string& fullPath) = 0;
    // fullPath is where the file would be, whether or not it exists.
    virtual void unloadEffect(const char* name, const std::string& fullPath) = 0;
};

// The platform's audio (SDL_mixer on the default device). Its device opens at the first sound, so
// a game that only sets volumes never opens one; when it cannot open, sounds are not played and it
// is not tried again.
std::unique_ptr<CCAudioBackend> createPlatformAudioBackend();

} // namespace CocosDenshion

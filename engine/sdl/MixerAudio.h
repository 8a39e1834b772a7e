#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
#include "CCAudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace CocosDenshion {

// The SDL_mixer device behind the platform's audio backend: effect chunks cached per path, one music stream,
// and the mapping from the engine's effect ids to the mixer channels that play them.
class MixerAudio final {
public:
    // Opens the default audio device; null (with a log line) when there is none.
    static std::unique_ptr<MixerAudio> open();
    ~MixerAudio();
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool preloadMusic(const std::string& fullPath);
    // loop: forever; otherwise once.
    bool playMusic(const std::string& fullPath, bool loop);
    void stopMusic(bool releaseData);
    void pauseMusic();
    void resumeMusic();
    void rewindMusic();
    bool isMusicPlaying() const;
    void setMusicVolume(float volume);

    bool preloadEffect(const std::string& fullPath);
    void unloadEffect(const std::string& fullPath);
    // Plays the chunk under the engine's id; false when it cannot be loaded. When every channel is
    // busy the one whose effect started longest ago is taken over, so the latest sound is heard.
    bool playEffect(const std::string& fullPath, bool loop, unsigned int effectId);
    void pauseEffect(unsigned int effectId);
    void resumeEffect(unsigned int effectId);
    void stopEffect(unsigned int effectId);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void setEffectsVolume(float volume);

private:
    MixerAudio() = default;
    Mix_Chunk* chunkFor(const std::string& fullPath);
    _Mix_Music* musicFor(const std::string& fullPath);
    // The channel still playing this id, or -1 once the channel went to a later effect.
    int channelOf(unsigned int effectId) const;
    // The busy channel whose effect started first (-1 when there is none).
    int oldestChannel() const;

    std::unordered_map<std::string, Mix_Chunk*> m_chunks;
    _Mix_Music* m_music = nullptr;
    std::string m_musicPath;
    std::vector<unsigned int> m_channelOwner;
    // When each channel's effect started, as a running count of started effects.
    std::vector<unsigned long long> m_channelStarted;
    unsigned long long m_effectsStarted = 0;
    std::unordered_map<unsigned int, int> m_effectChannel;
};

// SimpleAudioEngine's backend on the SDL_mixer device: the device opens at the first sound that
// has a file to play (volumes set before are kept and applied then), and one that failed to open
// is not tried again.
class MixerAudioBackend final : public CCAudioBackend {
public:
    void preloadBackgroundMusic(const char* name, const std::string& fullPath) override;
    bool playBackgroundMusic(const char* name, const std::string& fullPath, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void rewindBackgroundMusic() override;
    bool hasMusicEnded() const override;
    void setBackgroundMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;
    bool playEffect(const char* name, const std::string& fullPath, bool loop, unsigned int soundId) override;
    void pauseEffect(unsigned int soundId) override;
    void pauseAllEffects() override;
    void resumeEffect(unsigned int soundId) override;
    void resumeAllEffects() override;
    void stopEffect(unsigned int soundId) override;
    void stopAllEffects() override;
    void preloadEffect(const char* name, const std::string& fullPath) override;
    void unloadEffect(const char* name, const std::string& fullPath) override;

private:
    // The open device, opening it now if it never was; null without one.
    MixerAudio* device();

    std::unique_ptr<MixerAudio> m_mixer;
    bool m_deviceFailed = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
};

} // namespace CocosDenshion

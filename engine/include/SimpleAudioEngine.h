#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace CocosDenshion {

// One call made to the audio engine, as the headless backend records it for tests.
struct AudioCall {
    std::string op;   // "playEffect", "playBackgroundMusic", "stopBackgroundMusic", ...
    std::string file; // the file name as given, when the call has one
    bool loop = false;
    float value = 0.0f; // volumes
};

// Effects and background music (MP3) through the platform mixer. A missing sound file is logged
// once and plays nothing. Every call is also recorded; the record keeps only the latest calls, so a
// game that runs for days does not grow it without end.
class SimpleAudioEngine {
public:
    static SimpleAudioEngine* sharedEngine();
    static void end();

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

    // The record holds at most this many calls; beyond it the oldest half is dropped.
    static constexpr size_t kMaxRecordedCalls = 4096;
    const std::vector<AudioCall>& recordedCalls() const { return m_calls; }
    void clearRecordedCalls() { m_calls.clear(); }
    const std::string& currentMusic() const { return m_currentMusic; }
    bool isMusicPaused() const { return m_musicPaused; }
    bool areEffectsPaused() const { return m_effectsPaused; }

private:
    SimpleAudioEngine();
    ~SimpleAudioEngine();
    void record(const char* op, const char* file = nullptr, bool loop = false, float value = 0.0f);

    std::vector<AudioCall> m_calls;
    std::string m_currentMusic;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    bool m_effectsPaused = false;
    unsigned int m_nextEffectId = 1;
    void* m_impl = nullptr; // platform mixer state, null when headless or without a device
};

} // namespace CocosDenshion

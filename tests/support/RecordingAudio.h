#pragma once
#include <cstddef>
#include <string>
#include <vector>
#include "CCAudioBackend.h"

// One call the game made to the audio engine, as the recording backend heard it.
struct AudioCall {
    std::string op;   // "playEffect", "playBackgroundMusic", "stopBackgroundMusic", ...
    std::string file; // the file name as the game gave it, when the call has one
    bool loop = false;
    float value = 0.0f; // volumes, effect ids, 1 for a stop that releases the tune
};

// The audio backend of the tests: plays nothing and records every call in order. It keeps only
// the latest calls, so a long soak run does not grow it without end.
class RecordingAudioBackend final : public CocosDenshion::CCAudioBackend {
public:
    // The record holds at most this many calls; beyond it the oldest half is dropped.
    static constexpr size_t kMaxCalls = 4096;
    const std::vector<AudioCall>& calls() const { return m_calls; }
    void clear() { m_calls.clear(); }

    void preloadBackgroundMusic(const char* name, const std::string&) override
    {
        record("preloadBackgroundMusic", name);
    }
    bool playBackgroundMusic(const char* name, const std::string& fullPath, bool loop) override
    {
        record("playBackgroundMusic", name, loop);
        return !fullPath.empty();
    }
    void stopBackgroundMusic(bool releaseData) override
    {
        record("stopBackgroundMusic", "", false, releaseData ? 1.0f : 0.0f);
    }
    void pauseBackgroundMusic() override { record("pauseBackgroundMusic"); }
    void resumeBackgroundMusic() override { record("resumeBackgroundMusic"); }
    void rewindBackgroundMusic() override { record("rewindBackgroundMusic"); }
    bool hasMusicEnded() const override { return false; }
    void setBackgroundMusicVolume(float volume) override { record("setBackgroundMusicVolume", "", false, volume); }
    void setEffectsVolume(float volume) override { record("setEffectsVolume", "", false, volume); }
    bool playEffect(const char* name, const std::string& fullPath, bool loop, unsigned int) override
    {
        record("playEffect", name, loop);
        return !fullPath.empty();
    }
    void pauseEffect(unsigned int soundId) override { record("pauseEffect", "", false, static_cast<float>(soundId)); }
    void pauseAllEffects() override { record("pauseAllEffects"); }
    void resumeEffect(unsigned int soundId) override { record("resumeEffect", "", false, static_cast<float>(soundId)); }
    void resumeAllEffects() override { record("resumeAllEffects"); }
    void stopEffect(unsigned int soundId) override { record("stopEffect", "", false, static_cast<float>(soundId)); }
    void stopAllEffects() override { record("stopAllEffects"); }
    void preloadEffect(const char* name, const std::string&) override { record("preloadEffect", name); }
    void unloadEffect(const char* name, const std::string&) override { record("unloadEffect", name); }

private:
    void record(const char* op, const char* file = "", bool loop = false, float value = 0.0f);

    std::vector<AudioCall> m_calls;
};

// Gives the shared audio engine a fresh recording backend, with an empty record.
RecordingAudioBackend& installRecordingAudio();
// The shared audio engine's recording backend (one is installed when the engine has none; a test
// that installed another backend fails here).
RecordingAudioBackend& recordedAudio();

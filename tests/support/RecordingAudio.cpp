#include "RecordingAudio.h"

#include <gtest/gtest.h>
#include <memory>

#include "SimpleAudioEngine.h"

using CocosDenshion::SimpleAudioEngine;

void RecordingAudioBackend::record(const char* op, const char* file, bool loop, float value)
{
    // Dropping half at once keeps the cost per call constant while the record stays bounded.
    if (m_calls.size() >= kMaxCalls)
        m_calls.erase(m_calls.begin(), m_calls.begin() + kMaxCalls / 2);
    m_calls.push_back(AudioCall{op, file, loop, value});
}

RecordingAudioBackend& installRecordingAudio()
{
    auto backend = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend& recorder = *backend;
    SimpleAudioEngine::sharedEngine()->useBackend(std::move(backend));
    // The volumes handed to a new backend are not calls of the test's.
    recorder.clear();
    return recorder;
}

RecordingAudioBackend& recordedAudio()
{
    CocosDenshion::CCAudioBackend* current = SimpleAudioEngine::sharedEngine()->backend();
    if (auto* recorder = dynamic_cast<RecordingAudioBackend*>(current))
        return *recorder;
    if (current)
        ADD_FAILURE() << "the audio engine has another backend than the recording one";
    return installRecordingAudio();
}

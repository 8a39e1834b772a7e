/*
 * Plays the game's music and sound effects through SDL_mixer, on a device that is opened at the
 * first sound that has a file to play. MixerAudio holds the mixer: effect chunks cached by path, a
 * single loaded music stream, and the links between the engine's effect ids and mixer channels.
 * Two vectors indexed by channel record each channel's owning id and when its effect started, and
 * a map leads from each id back to its channel. MixerAudioBackend hands calls to that device,
 * keeps the volumes until it exists, and counts sounds as played when there is none.
 */
#include "MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

#include "CCCommon.h"
#include "LibraryMessages.h"

namespace CocosDenshion {

namespace {

// Battles overlap many short effects; SDL_mixer's default of 8 channels drops some.
constexpr int kEffectChannels = 16;

// Clamps to 0..1 before scaling, rounding to nearest: with MIX_MAX_VOLUME at 128, 0.5 gives 64,
// 1.7 gives 128 and -0.2 gives 0.
int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

} // namespace

std::unique_ptr<MixerAudio> MixerAudio::open()
{
    // Without a sound card the game's one line says so; what ALSA says on the way goes to the log.
    cocos2d::routeLibraryMessagesToLog();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        cocos2d::CCLog("SimpleAudioEngine: no audio (%s); sounds are not played", SDL_GetError());
        return nullptr;
    }
    // Mix_Init returns the flags it managed to set up; without MP3 the device still opens, and
    // files in other formats still play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        cocos2d::CCLog("SimpleAudioEngine: MP3 support is missing (%s)", Mix_GetError());
    // Stereo output with 2048-sample buffers; on failure, what was set up so far is undone in
    // reverse order.
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        cocos2d::CCLog("SimpleAudioEngine: cannot open the audio device (%s); sounds are not played", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudio> mixer(new MixerAudio());
    // Mix_AllocateChannels returns the count it actually has; std::max keeps a negative result
    // from becoming a huge size. Both vectors are sized alike and are indexed by channel number.
    const int channels = Mix_AllocateChannels(kEffectChannels);
    mixer->m_channelOwner.assign(static_cast<size_t>(std::max(channels, 0)), 0);
    mixer->m_channelStarted.assign(mixer->m_channelOwner.size(), 0);
    return mixer;
}

MixerAudio::~MixerAudio()
{
    // Everything is halted before its chunks and music are freed, so nothing is freed while it
    // plays.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& entry : m_chunks)
        Mix_FreeChunk(entry.second);
    if (m_music)
        Mix_FreeMusic(m_music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A single-slot cache: asking for the loaded path reloads nothing, and another path is loaded
// before the old music is freed, so a failed load leaves the current music in place.
_Mix_Music* MixerAudio::musicFor(const std::string& fullPath)
{
    if (m_music && m_musicPath == fullPath)
        return m_music;
    Mix_Music* music = Mix_LoadMUS(fullPath.c_str());
    if (!music) {
        cocos2d::CCLog("SimpleAudioEngine: cannot load music \"%s\" (%s)", fullPath.c_str(), Mix_GetError());
        return nullptr;
    }
    if (m_music) {
        Mix_HaltMusic();
        Mix_FreeMusic(m_music);
    }
    m_music = music;
    m_musicPath = fullPath;
    return m_music;
}

bool MixerAudio::preloadMusic(const std::string& fullPath) { return musicFor(fullPath) != nullptr; }

bool MixerAudio::playMusic(const std::string& fullPath, bool loop)
{
    // Halting first means the previous tune stops even when the new one cannot be loaded.
    Mix_HaltMusic();
    Mix_Music* music = musicFor(fullPath);
    if (!music)
        return false;
    // SDL_mixer counts plays: -1 is forever, 1 is a single pass.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        cocos2d::CCLog("SimpleAudioEngine: cannot play music \"%s\" (%s)", fullPath.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

// Without releaseData the music stays loaded, and playing the same path again reuses it.
void MixerAudio::stopMusic(bool releaseData)
{
    Mix_HaltMusic();
    if (releaseData && m_music) {
        Mix_FreeMusic(m_music);
        m_music = nullptr;
        m_musicPath.clear();
    }
}

void MixerAudio::pauseMusic() { Mix_PauseMusic(); }

void MixerAudio::resumeMusic() { Mix_ResumeMusic(); }

void MixerAudio::rewindMusic() { Mix_RewindMusic(); }

// Paused music counts as not playing here.
bool MixerAudio::isMusicPlaying() const { return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }

void MixerAudio::setMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }

// Chunks stay cached until unloadEffect; a file that fails to load is not cached and is tried
// again on each request.
Mix_Chunk* MixerAudio::chunkFor(const std::string& fullPath)
{
    auto it = m_chunks.find(fullPath);
    if (it != m_chunks.end())
        return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (!chunk) {
        cocos2d::CCLog("SimpleAudioEngine: cannot load effect \"%s\" (%s)", fullPath.c_str(), Mix_GetError());
        return nullptr;
    }
    m_chunks.emplace(fullPath, chunk);
    return chunk;
}

bool MixerAudio::preloadEffect(const std::string& fullPath) { return chunkFor(fullPath) != nullptr; }

void MixerAudio::unloadEffect(const std::string& fullPath)
{
    auto it = m_chunks.find(fullPath);
    if (it == m_chunks.end())
        return;
    // Mix_FreeChunk halts the channels that play it; forget their owners with them.
    for (size_t channel = 0; channel < m_channelOwner.size(); ++channel) {
        if (Mix_GetChunk(static_cast<int>(channel)) == it->second && m_channelOwner[channel] != 0) {
            m_effectChannel.erase(m_channelOwner[channel]);
            m_channelOwner[channel] = 0;
        }
    }
    Mix_FreeChunk(it->second);
    m_chunks.erase(it);
}

bool MixerAudio::playEffect(const std::string& fullPath, bool loop, unsigned int effectId)
{
    Mix_Chunk* chunk = chunkFor(fullPath);
    if (!chunk)
        return false;
    // Channel -1 lets SDL_mixer pick a free channel; for chunks the count is extra plays, so 0
    // plays once and -1 loops.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel busy, as in a crowded fight: the newest blow matters more than the tail of
        // the oldest one, so that one gives way.
        const int oldest = oldestChannel();
        if (oldest < 0)
            return false;
        Mix_HaltChannel(oldest);
        // The halted channel is asked for by number, so the new effect lands on the very channel
        // that was freed.
        channel = Mix_PlayChannel(oldest, chunk, loop ? -1 : 0);
        if (channel < 0) {
            cocos2d::CCLog("SimpleAudioEngine: cannot play effect \"%s\" (%s)", fullPath.c_str(), Mix_GetError());
            // The take-over failed and the channel is now silent, so its former owner loses its
            // mapping and the channel is left unowned.
            if (m_channelOwner[static_cast<size_t>(oldest)] != 0)
                m_effectChannel.erase(m_channelOwner[static_cast<size_t>(oldest)]);
            m_channelOwner[static_cast<size_t>(oldest)] = 0;
            return false;
        }
    }
    // Grows both vectors if SDL_mixer returned a channel beyond the count seen at open.
    if (static_cast<size_t>(channel) >= m_channelOwner.size()) {
        m_channelOwner.resize(static_cast<size_t>(channel) + 1, 0);
        m_channelStarted.resize(m_channelOwner.size(), 0);
    }
    // The id that played here before loses its entry, so its later calls cannot reach the new
    // effect.
    if (m_channelOwner[channel] != 0)
        m_effectChannel.erase(m_channelOwner[channel]);
    m_channelOwner[channel] = effectId;
    // A running counter orders starts: with effects started as 1, 2 and 3 on channels 0, 1 and 2,
    // oldestChannel picks channel 0.
    m_channelStarted[channel] = ++m_effectsStarted;
    m_effectChannel[effectId] = channel;
    return true;
}

int MixerAudio::oldestChannel() const
{
    int oldest = -1;
    // Only channels that Mix_Playing reports busy are candidates, so a finished channel with an
    // old stamp is never chosen.
    for (size_t channel = 0; channel < m_channelStarted.size(); ++channel) {
        if (Mix_Playing(static_cast<int>(channel)) == 0)
            continue;
        if (oldest < 0 || m_channelStarted[channel] < m_channelStarted[static_cast<size_t>(oldest)])
            oldest = static_cast<int>(channel);
    }
    return oldest;
}

int MixerAudio::channelOf(unsigned int effectId) const
{
    auto it = m_effectChannel.find(effectId);
    if (it == m_effectChannel.end())
        return -1;
    // The owner check turns down an entry whose channel now belongs to another id.
    return m_channelOwner[static_cast<size_t>(it->second)] == effectId ? it->second : -1;
}

void MixerAudio::pauseEffect(unsigned int effectId)
{
    if (int channel = channelOf(effectId); channel >= 0)
        Mix_Pause(channel);
}

void MixerAudio::resumeEffect(unsigned int effectId)
{
    if (int channel = channelOf(effectId); channel >= 0)
        Mix_Resume(channel);
}

void MixerAudio::stopEffect(unsigned int effectId)
{
    if (int channel = channelOf(effectId); channel >= 0) {
        Mix_HaltChannel(channel);
        // 0 marks an unowned channel, so later calls with this id find nothing.
        m_channelOwner[static_cast<size_t>(channel)] = 0;
        m_effectChannel.erase(effectId);
    }
}

void MixerAudio::pauseAllEffects() { Mix_Pause(-1); }

void MixerAudio::resumeAllEffects() { Mix_Resume(-1); }

void MixerAudio::stopAllEffects()
{
    Mix_HaltChannel(-1);
    // Every channel is left unowned and every id unmapped, matching the halt of all channels.
    std::fill(m_channelOwner.begin(), m_channelOwner.end(), 0u);
    m_effectChannel.clear();
}

void MixerAudio::setEffectsVolume(float volume) { Mix_Volume(-1, mixerVolume(volume)); }

MixerAudio* MixerAudioBackend::device()
{
    // A failed open is remembered, so later calls return null at once without opening again.
    if (m_mixer || m_deviceFailed)
        return m_mixer.get();
    m_mixer = MixerAudio::open();
    if (!m_mixer) {
        m_deviceFailed = true; // trying again every call would only repeat the failure
        return nullptr;
    }
    // Volumes set before the device existed are applied now.
    m_mixer->setMusicVolume(m_musicVolume);
    m_mixer->setEffectsVolume(m_effectsVolume);
    return m_mixer.get();
}

void MixerAudioBackend::preloadBackgroundMusic(const char*, const std::string& fullPath)
{
    // An empty path does nothing and does not open the device.
    if (!fullPath.empty())
        if (MixerAudio* mixer = device())
            mixer->preloadMusic(fullPath);
}

bool MixerAudioBackend::playBackgroundMusic(const char*, const std::string& fullPath, bool loop)
{
    // An empty path stops the current tune but keeps it loaded, and reports failure.
    if (fullPath.empty()) {
        if (m_mixer)
            m_mixer->stopMusic(false);
        return false;
    }
    MixerAudio* mixer = device();
    // Without a device the tune counts as playing, unheard, as it does for the game's other sounds.
    return mixer ? mixer->playMusic(fullPath, loop) : true;
}

void MixerAudioBackend::stopBackgroundMusic(bool releaseData)
{
    if (m_mixer)
        m_mixer->stopMusic(releaseData);
}

void MixerAudioBackend::pauseBackgroundMusic()
{
    if (m_mixer)
        m_mixer->pauseMusic();
}

void MixerAudioBackend::resumeBackgroundMusic()
{
    if (m_mixer)
        m_mixer->resumeMusic();
}

void MixerAudioBackend::rewindBackgroundMusic()
{
    if (m_mixer)
        m_mixer->rewindMusic();
}

// Without a device this stays false, so a tune counted as playing unheard never reports an end;
// paused music is still playing here and so has not ended.
bool MixerAudioBackend::hasMusicEnded() const { return m_mixer && Mix_PlayingMusic() == 0; }

void MixerAudioBackend::setBackgroundMusicVolume(float volume)
{
    // Stored even without a device, for device() to apply when it opens.
    m_musicVolume = volume;
    if (m_mixer)
        m_mixer->setMusicVolume(volume);
}

void MixerAudioBackend::setEffectsVolume(float volume)
{
    m_effectsVolume = volume;
    if (m_mixer)
        m_mixer->setEffectsVolume(volume);
}

bool MixerAudioBackend::playEffect(const char*, const std::string& fullPath, bool loop, unsigned int soundId)
{
    if (fullPath.empty())
        return false;
    MixerAudio* mixer = device();
    return mixer ? mixer->playEffect(fullPath, loop, soundId) : true;
}

void MixerAudioBackend::pauseEffect(unsigned int soundId)
{
    if (m_mixer)
        m_mixer->pauseEffect(soundId);
}

void MixerAudioBackend::pauseAllEffects()
{
    if (m_mixer)
        m_mixer->pauseAllEffects();
}

void MixerAudioBackend::resumeEffect(unsigned int soundId)
{
    if (m_mixer)
        m_mixer->resumeEffect(soundId);
}

void MixerAudioBackend::resumeAllEffects()
{
    if (m_mixer)
        m_mixer->resumeAllEffects();
}

void MixerAudioBackend::stopEffect(unsigned int soundId)
{
    if (m_mixer)
        m_mixer->stopEffect(soundId);
}

void MixerAudioBackend::stopAllEffects()
{
    if (m_mixer)
        m_mixer->stopAllEffects();
}

void MixerAudioBackend::preloadEffect(const char*, const std::string& fullPath)
{
    if (!fullPath.empty())
        if (MixerAudio* mixer = device())
            mixer->preloadEffect(fullPath);
}

void MixerAudioBackend::unloadEffect(const char*, const std::string& fullPath)
{
    // Unloading never opens the device; without one there is nothing cached to free.
    if (m_mixer && !fullPath.empty())
        m_mixer->unloadEffect(fullPath);
}

// Builds the backend without a device; the device opens later, at the first sound that has a file
// to play.
std::unique_ptr<CCAudioBackend> createPlatformAudioBackend() { return std::make_unique<MixerAudioBackend>(); }

} // namespace CocosDenshion

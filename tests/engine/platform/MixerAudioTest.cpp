/*
 * Drives the real MixerAudio on SDL's dummy audio driver and checks the results through
 * SDL_mixer's own queries (Mix_Playing, Mix_Paused, Mix_Volume), so each expectation reads device
 * state rather than MixerAudio's bookkeeping. Effects are addressed by caller-chosen ids that end
 * up on mixer channels. The tests cover stale ids after a channel is reused, unloading while
 * playing, decode failures, volume scaling, music control, and which channel a new effect takes
 * when all are busy.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <string>

#include "EngineFixture.h"
#include "MixerAudio.h"
#include "PlatformTestHelpers.h"

using CocosDenshion::MixerAudio;

namespace {

// The real SDL_mixer device on SDL's dummy audio driver, with a short silent sound on disk.
class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = makeTempDir("ft-mixer-");
        m_wav = m_dir + "/silence.wav";
        ASSERT_TRUE(writeTextFile(m_wav, silentWav()));
        ASSERT_TRUE(writeTextFile(m_dir + "/broken.mp3", "this is not audio"));
        // The fixture's m_driver member has already set SDL_AUDIODRIVER by now, because members
        // are constructed before SetUp runs.
        m_mixer = MixerAudio::open();
        ASSERT_NE(nullptr, m_mixer) << "the dummy audio driver should always open";
    }
    void TearDown() override
    {
        // The mixer is released before the sound files it loaded are deleted.
        m_mixer.reset();
        removeTree(m_dir);
    }

    ScopedEnv m_driver{"SDL_AUDIODRIVER", std::string("dummy")};
    std::string m_dir, m_wav;
    std::unique_ptr<MixerAudio> m_mixer;
};

} // namespace

TEST_F(MixerAudioTest, StoppingAStaleIdLeavesTheEffectNowOnItsChannelAlone)
{
    ASSERT_TRUE(m_mixer->playEffect(m_wav, true, 1));
    EXPECT_EQ(1, Mix_Playing(-1));
    m_mixer->stopEffect(1);
    EXPECT_EQ(0, Mix_Playing(-1));

    ASSERT_TRUE(m_mixer->playEffect(m_wav, true, 2)); // takes the channel id 1 had
    // Id 1 is stale now, so stopping or pausing it must not reach id 2's effect on the same
    // channel.
    m_mixer->stopEffect(1);
    m_mixer->pauseEffect(1);
    EXPECT_EQ(1, Mix_Playing(-1));
    EXPECT_EQ(0, Mix_Paused(-1));

    m_mixer->pauseEffect(2);
    EXPECT_EQ(1, Mix_Paused(-1));
    m_mixer->resumeEffect(2);
    EXPECT_EQ(0, Mix_Paused(-1));
    m_mixer->stopAllEffects();
    EXPECT_EQ(0, Mix_Playing(-1));
}

TEST_F(MixerAudioTest, UnloadingAPlayingEffectStopsItSafely)
{
    ASSERT_TRUE(m_mixer->playEffect(m_wav, true, 7));
    m_mixer->unloadEffect(m_wav);
    EXPECT_EQ(0, Mix_Playing(-1));
    m_mixer->stopEffect(7);                            // must not touch the freed chunk
    ASSERT_TRUE(m_mixer->playEffect(m_wav, false, 8)); // loads it again
    EXPECT_EQ(1, Mix_Playing(-1));
}

TEST_F(MixerAudioTest, UndecodableOrMissingFilesPlayNothing)
{
    LogCapture log;
    EXPECT_FALSE(m_mixer->playEffect(m_dir + "/broken.mp3", false, 1));
    EXPECT_FALSE(m_mixer->playMusic(m_dir + "/missing.mp3", true));
    EXPECT_FALSE(m_mixer->isMusicPlaying());
    // Each failed load logs exactly one line.
    EXPECT_EQ(2u, log.lines.size());
}

TEST_F(MixerAudioTest, VolumesReachTheMixer)
{
    m_mixer->setEffectsVolume(0.5f);
    m_mixer->setMusicVolume(0.6f);
    // 0.5 of MIX_MAX_VOLUME (128) gives 64, both on channel 0 and across all channels; 0.6 gives
    // 76.8, expected as 77, so the scaling rounds rather than truncates.
    EXPECT_EQ(64, Mix_Volume(0, -1));
    EXPECT_EQ(64, Mix_Volume(-1, -1));
    EXPECT_EQ(77, Mix_VolumeMusic(-1));
    // Levels above 1 are clamped to the maximum.
    m_mixer->setEffectsVolume(3.0f);
    EXPECT_EQ(MIX_MAX_VOLUME, Mix_Volume(0, -1));
}

TEST_F(MixerAudioTest, MusicPausesResumesAndStops)
{
    ASSERT_TRUE(m_mixer->playMusic(m_wav, true));
    EXPECT_TRUE(m_mixer->isMusicPlaying());
    m_mixer->pauseMusic();
    EXPECT_FALSE(m_mixer->isMusicPlaying());
    m_mixer->resumeMusic();
    EXPECT_TRUE(m_mixer->isMusicPlaying());
    m_mixer->rewindMusic();
    EXPECT_TRUE(m_mixer->isMusicPlaying());
    m_mixer->stopMusic(true);
    EXPECT_FALSE(m_mixer->isMusicPlaying());
    ASSERT_TRUE(m_mixer->playMusic(m_wav, false)); // reloads after the release
    EXPECT_TRUE(m_mixer->isMusicPlaying());
}

TEST_F(MixerAudioTest, GeneratedMp3SoundsDecodeAsEffectAndAsMusic)
{
    const std::string resources = FT_TEST_RESOURCES_DIR;
    // Both MP3 files must decode, once through the effect path and once through the music path.
    ASSERT_TRUE(m_mixer->playEffect(resources + "/click.mp3", false, 1));
    ASSERT_TRUE(m_mixer->playMusic(resources + "/bg1_1.mp3", true));
    EXPECT_TRUE(m_mixer->isMusicPlaying());
}

TEST_F(MixerAudioTest, NewEffectTakesOverTheOldestStartedChannelWhenAllAreBusy)
{
    const int channels = Mix_AllocateChannels(-1);
    // At least three channels are needed, because the table below stops a third original effect.
    ASSERT_GT(channels, 2);
    for (int id = 1; id <= channels; ++id)
        ASSERT_TRUE(m_mixer->playEffect(m_wav, true, static_cast<unsigned>(id)));
    ASSERT_EQ(channels, Mix_Playing(-1));

    // Two more blows: each is heard, on the channels of the two effects that started first.
    const unsigned first = static_cast<unsigned>(channels) + 1;
    ASSERT_TRUE(m_mixer->playEffect(m_wav, true, first));
    ASSERT_TRUE(m_mixer->playEffect(m_wav, false, first + 1));
    // The two newcomers replaced running effects instead of adding to the count.
    EXPECT_EQ(channels, Mix_Playing(-1));

    struct Case {
        unsigned id;
        int playingAfterStop;
        const char* what;
    };
    // With N channels, stopping ids 1 and 2 changes nothing, because their channels now play the
    // newcomers. Each later stop silences one effect, leaving N-1, then N-2, then N-3.
    const Case cases[] = {
        {1, channels, "the oldest was taken over: its id no longer reaches a channel"},
        {2, channels, "so was the second oldest"},
        {3, channels - 1, "the third still plays its own effect"},
        {first, channels - 2, "the first newcomer plays"},
        {first + 1, channels - 3, "and so does the second"},
    };
    for (const Case& c : cases) {
        m_mixer->stopEffect(c.id);
        EXPECT_EQ(c.playingAfterStop, Mix_Playing(-1)) << c.what;
    }
}

TEST_F(MixerAudioTest, FreedChannelIsUsedBeforeAnyIsTakenOver)
{
    const int channels = Mix_AllocateChannels(-1);
    for (int id = 1; id <= channels; ++id)
        ASSERT_TRUE(m_mixer->playEffect(m_wav, true, static_cast<unsigned>(id)));
    m_mixer->stopEffect(5);
    // Id 100 goes to the channel that id 5 left free, rather than taking over id 1's channel.
    ASSERT_TRUE(m_mixer->playEffect(m_wav, true, 100));
    m_mixer->stopEffect(1); // still its own: nothing was taken over
    EXPECT_EQ(channels - 1, Mix_Playing(-1));
}

/*
 * Tests the shared audio engine by driving the singleton from sharedEngine() and reading back what
 * its backend received: by default the recording backend the fixture installs, whose calls() and
 * clear() expose each call's op, file, loop flag and value. The fixture writes two placeholder
 * sounds into a temporary directory and makes it the resource directory, so bare names resolve to
 * real files whose contents are never decoded headless. Tests needing a real device install the
 * platform backend on SDL's dummy driver and check it through SDL_mixer queries.
 * SimpleAudioEngine::end() discards the engine; the next sharedEngine() builds a fresh one with
 * volumes at 1.0 and no backend.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "CCFileUtils.h"
#include "EngineFixture.h"
#include "PlatformTestHelpers.h"
#include "RecordingAudio.h"
#include "SimpleAudioEngine.h"

using namespace cocos2d;
using CocosDenshion::SimpleAudioEngine;

namespace {

// A headless engine whose resource directory holds two sounds, "hit.mp3" and "bgm.mp3", with the
// recording backend the fixture installs.
class SimpleAudioEngineTest : public EngineFixture {
protected:
    // The base fixture is set up first; if either file cannot be written, the ASSERT returns from
    // SetUp before the resource directory is changed.
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_sounds = makeTempDir("ft-sounds-");
        ASSERT_TRUE(writeTextFile(m_sounds + "/hit.mp3", "not decoded when headless"));
        ASSERT_TRUE(writeTextFile(m_sounds + "/bgm.mp3", "not decoded when headless"));
        // From here a bare name such as "hit.mp3" given to playEffect or playBackgroundMusic is
        // looked up in the temporary directory.
        CCFileUtils::sharedFileUtils()->setResourceDirectory(m_sounds);
    }
    void TearDown() override
    {
        // The engine's teardown runs before the sound files are deleted.
        EngineFixture::TearDown();
        removeTree(m_sounds);
    }
    SimpleAudioEngine* audio() { return SimpleAudioEngine::sharedEngine(); }

    std::string m_sounds;
};

// Reduces the records to their op names, so one comparison checks both the set of calls and their
// order.
std::vector<std::string> opsOf(const std::vector<AudioCall>& calls)
{
    std::vector<std::string> ops;
    for (const AudioCall& call : calls)
        ops.push_back(call.op);
    return ops;
}

} // namespace

TEST_F(SimpleAudioEngineTest, EveryCallReachesTheBackendInOrderWithItsArguments)
{
    audio()->playBackgroundMusic("bgm.mp3", true);
    // The id is kept because pauseEffect must hand this same id to the backend.
    const unsigned int id = audio()->playEffect("hit.mp3");
    audio()->setEffectsVolume(0.0f);
    audio()->pauseEffect(id);
    audio()->stopBackgroundMusic();

    const std::vector<AudioCall>& calls = recordedAudio().calls();
    EXPECT_EQ((std::vector<std::string>{"playBackgroundMusic", "playEffect", "setEffectsVolume", "pauseEffect",
                                        "stopBackgroundMusic"}),
              opsOf(calls));
    ASSERT_EQ(5u, calls.size());
    EXPECT_EQ("bgm.mp3", calls[0].file);
    EXPECT_TRUE(calls[0].loop);
    EXPECT_EQ("hit.mp3", calls[1].file);
    EXPECT_FALSE(calls[1].loop);
    // The backend records pauseEffect's id in its float value field, so an id of 1 must appear as
    // 1.0f in calls[3].
    EXPECT_EQ(static_cast<float>(id), calls[3].value);

    // clear() empties the record, letting a test start from nothing mid-run.
    recordedAudio().clear();
    EXPECT_TRUE(recordedAudio().calls().empty());
}

TEST_F(SimpleAudioEngineTest, EffectIdsAreDistinctAndNonZero)
{
    const unsigned int first = audio()->playEffect("hit.mp3");
    const unsigned int second = audio()->playEffect("hit.mp3", true);
    EXPECT_NE(0u, first);
    EXPECT_NE(0u, second);
    EXPECT_NE(first, second);
}

TEST_F(SimpleAudioEngineTest, VolumesAreClampedToZeroOne)
{
    struct Case {
        float given, expected;
    };
    // Out-of-range volumes clamp to the nearest end (-0.5 to 0, 1.5 to 1) and NaN becomes 0, both
    // in the getters and in what reaches the backend.
    const Case cases[] = {{0.6f, 0.6f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const Case& c : cases) {
        audio()->setBackgroundMusicVolume(c.given);
        audio()->setEffectsVolume(c.given);
        EXPECT_EQ(c.expected, audio()->getBackgroundMusicVolume()) << c.given;
        EXPECT_EQ(c.expected, audio()->getEffectsVolume()) << c.given;
        // setEffectsVolume is called second, so the newest record carries the clamped effect
        // volume.
        EXPECT_EQ(c.expected, recordedAudio().calls().back().value) << c.given;
    }
}

TEST_F(SimpleAudioEngineTest, BackgroundAndForegroundResumeTheMusicThatWasPlaying)
{
    audio()->playBackgroundMusic("bgm.mp3", true);
    EXPECT_EQ("bgm.mp3", audio()->currentMusic());
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());

    audio()->pauseBackgroundMusic();
    audio()->pauseAllEffects();
    EXPECT_TRUE(audio()->isMusicPaused());
    EXPECT_TRUE(audio()->areEffectsPaused());
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());

    audio()->resumeBackgroundMusic();
    audio()->resumeAllEffects();
    EXPECT_FALSE(audio()->isMusicPaused());
    EXPECT_FALSE(audio()->areEffectsPaused());
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ("bgm.mp3", audio()->currentMusic());

    audio()->stopBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ("", audio()->currentMusic());
}

// Pausing with no music playing sets no pause, so the following resume has nothing to start.
TEST_F(SimpleAudioEngineTest, PausingWithoutMusicLeavesNothingToResume)
{
    audio()->pauseBackgroundMusic();
    EXPECT_FALSE(audio()->isMusicPaused());
    audio()->resumeBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());

    // A new tune started while paused plays at once.
    audio()->playBackgroundMusic("bgm.mp3");
    audio()->pauseBackgroundMusic();
    // Starting a tune while music is paused clears the pause and plays the new tune.
    audio()->playBackgroundMusic("bgm.mp3", true);
    EXPECT_FALSE(audio()->isMusicPaused());
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
}

// A sound file too large to be one of the game's (the mixer would read it whole) counts as missing.
TEST_F(SimpleAudioEngineTest, MissingOrOversizedSoundIsLoggedOncePerNameAndPlaysNothing)
{
    ASSERT_TRUE(writeTextFile(m_sounds + "/huge.mp3", ""));
    // 1LL << 31 grows the empty file to 2147483648 bytes without writing any content.
    ASSERT_EQ(::truncate((m_sounds + "/huge.mp3").c_str(), 1LL << 31), 0);
    LogCapture log;
    // The same missing name asked for twice must still produce a single log line.
    EXPECT_EQ(0u, audio()->playEffect("nosuch.mp3"));
    EXPECT_EQ(0u, audio()->playEffect("nosuch.mp3"));
    audio()->preloadEffect("nosuch.mp3");
    audio()->playBackgroundMusic("nomusic.mp3", true);
    audio()->playBackgroundMusic("nomusic.mp3", true);
    EXPECT_EQ(0u, audio()->playEffect("huge.mp3"));
    audio()->playBackgroundMusic("huge.mp3", true);

    EXPECT_EQ(1, log.countContaining("nosuch.mp3"));
    EXPECT_EQ(1, log.countContaining("nomusic.mp3"));
    EXPECT_EQ(1, log.countContaining("refusing sound file \"huge.mp3\""));
    // Three lines in all: one per missing name, and one for "huge.mp3" across both its effect and
    // its music request. The seven backend calls are two plays of "nosuch.mp3", its preload, two
    // plays of "nomusic.mp3", and one effect and one tune of "huge.mp3".
    EXPECT_EQ(3u, log.lines.size()) << ::testing::PrintToString(log.lines);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ("", audio()->currentMusic());
    // The calls still reach the backend, so the tests that read them back see them.
    EXPECT_EQ(7u, recordedAudio().calls().size());
}

// A resource folder given relative to the working directory finds its sounds like an absolute one.
TEST_F(SimpleAudioEngineTest, SoundsAreFoundInAResourceFolderGivenRelatively)
{
    // The asserts make sure the path really is relative, so the lookup below does not pass just
    // because the folder was given as an absolute path.
    const std::string relative = std::filesystem::relative(m_sounds, std::filesystem::current_path()).string();
    ASSERT_FALSE(relative.empty());
    ASSERT_NE(relative[0], '/');
    CCFileUtils::sharedFileUtils()->setResourceDirectory(relative);
    LogCapture log;
    EXPECT_NE(0u, audio()->playEffect("hit.mp3"));
    audio()->playBackgroundMusic("bgm.mp3", true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(0, log.countContaining("not found"));
}

TEST_F(SimpleAudioEngineTest, MissingTuneStopsTheOneBefore)
{
    audio()->playBackgroundMusic("bgm.mp3", true);
    // A tune that cannot be found does not leave the previous tune playing.
    audio()->playBackgroundMusic("nomusic.mp3", true);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(SimpleAudioEngineTest, EndGivesAFreshEngineWithoutABackend)
{
    audio()->setEffectsVolume(0.0f);
    audio()->setBackgroundMusicVolume(0.25f);
    audio()->playBackgroundMusic("bgm.mp3", true);
    {
        // The miss is logged here, inside its own capture, so the report at the end can only come
        // from the fresh engine.
        LogCapture log;
        audio()->playEffect("nosuch.mp3");
    }
    SimpleAudioEngine::end();

    SimpleAudioEngine* fresh = audio();
    // With no backend the fresh engine still hands out non-zero effect ids, as the later
    // playEffect shows.
    EXPECT_EQ(nullptr, fresh->backend()) << "a fresh engine plays nothing until a backend is installed";
    EXPECT_EQ(1.0f, fresh->getEffectsVolume());
    EXPECT_EQ(1.0f, fresh->getBackgroundMusicVolume());
    EXPECT_FALSE(fresh->isBackgroundMusicPlaying());
    EXPECT_NE(0u, fresh->playEffect("hit.mp3"));
    LogCapture log;
    fresh->playEffect("nosuch.mp3");
    EXPECT_EQ(1, log.countContaining("nosuch.mp3")); // a fresh engine reports again
}

TEST_F(SimpleAudioEngineTest, ANewBackendGetsTheVolumesSetBeforeIt)
{
    audio()->setEffectsVolume(0.0f);
    audio()->setBackgroundMusicVolume(0.25f);
    auto backend = std::make_unique<RecordingAudioBackend>();
    const RecordingAudioBackend& recorder = *backend;
    // The reference is taken before ownership moves into the engine; installing the backend pushes
    // the stored volumes to it, music first and then effects.
    audio()->useBackend(std::move(backend));
    ASSERT_EQ(2u, recorder.calls().size());
    EXPECT_EQ("setBackgroundMusicVolume", recorder.calls()[0].op);
    EXPECT_EQ(0.25f, recorder.calls()[0].value);
    EXPECT_EQ("setEffectsVolume", recorder.calls()[1].op);
    EXPECT_EQ(0.0f, recorder.calls()[1].value);
}

TEST_F(SimpleAudioEngineTest, PlatformBackendOpensTheDeviceAtTheFirstSoundAndTheTestBackendNever)
{
    // SDL's dummy driver lets the device open with no sound hardware, for this test's scope only.
    ScopedEnv sound("SDL_AUDIODRIVER", std::string("dummy"));
    ASSERT_TRUE(writeTextFile(m_sounds + "/silence.wav", silentWav()));
    // Mix_QuerySpec returns 0 while no audio device is open.
    auto deviceOpen = [] { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; };

    EXPECT_NE(0u, audio()->playEffect("silence.wav"));
    audio()->playBackgroundMusic("silence.wav", true);
    // The recording backend never opens the device, even for a sound file that exists.
    EXPECT_FALSE(deviceOpen());

    audio()->useBackend(CocosDenshion::createPlatformAudioBackend());
    audio()->setEffectsVolume(0.5f);
    audio()->setBackgroundMusicVolume(0.6f);
    EXPECT_FALSE(deviceOpen()) << "a volume alone needs no device";
    {
        LogCapture log;
        EXPECT_EQ(0u, audio()->playEffect("nosuch.wav"));
    }
    EXPECT_FALSE(deviceOpen()) << "nor does a missing sound";

    // The first sound that exists is what opens the device.
    const unsigned int id = audio()->playEffect("silence.wav", true);
    ASSERT_TRUE(deviceOpen());
    EXPECT_NE(0u, id);
    EXPECT_EQ(1, Mix_Playing(-1));
    // The mixer's volume scale runs from 0 to 128: 0.5 becomes 64, and 0.6 gives 76.8, rounded to
    // 77.
    EXPECT_EQ(64, Mix_Volume(-1, -1)); // volumes set before the device opened still apply
    EXPECT_EQ(77, Mix_VolumeMusic(-1));

    audio()->playBackgroundMusic("silence.wav", true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->pauseBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->stopEffect(id);
    // Stopping the looping effect leaves no mixer channel playing.
    EXPECT_EQ(0, Mix_Playing(-1));

    SimpleAudioEngine::end();
    // end() also closes the device that the platform backend opened.
    EXPECT_FALSE(deviceOpen());
}

TEST_F(SimpleAudioEngineTest, TuneThatEndsOnItsOwnIsNoLongerPlaying)
{
    ScopedEnv sound("SDL_AUDIODRIVER", std::string("dummy"));
    ASSERT_TRUE(writeTextFile(m_sounds + "/silence.wav", silentWav()));
    audio()->useBackend(CocosDenshion::createPlatformAudioBackend());
    audio()->playBackgroundMusic("silence.wav", false);
    ASSERT_TRUE(audio()->isBackgroundMusicPlaying());
    // The music is halted behind the engine's back, so isBackgroundMusicPlaying must ask the mixer
    // rather than rely on its own flag.
    Mix_HaltMusic(); // what the mixer does when a tune played once reaches its end
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    SimpleAudioEngine::end();
}

TEST_F(SimpleAudioEngineTest, RecordingBackendKeepsOnlyTheLatestCallsOverALongRun)
{
    // A soak test plays an effect many times a second for a long time; the record must not grow
    // with it. Hit sounds and a music switch now and then, far past the bound.
    constexpr int kCalls = 50000;
    size_t largest = 0;
    for (int i = 0; i < kCalls; ++i) {
        // Every thousandth call switches the music, 50 times in all, and the remaining 49950 are
        // effects; the last iteration, i = 49999, is an effect.
        if (i % 1000 == 0)
            audio()->playBackgroundMusic("bgm.mp3", true);
        else
            audio()->playEffect("hit.mp3");
        // The peak is sampled after every call, so even a brief overshoot past kMaxCalls would be
        // caught.
        largest = std::max(largest, recordedAudio().calls().size());
    }
    const std::vector<AudioCall>& calls = recordedAudio().calls();
    EXPECT_LE(largest, RecordingAudioBackend::kMaxCalls);
    // Capacity is bounded as well as size, so trimming the record must also keep its storage from
    // growing without limit.
    EXPECT_LE(calls.capacity(), 2 * RecordingAudioBackend::kMaxCalls);
    // The latest calls are the ones kept, in order.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.back().op, "playEffect");
    EXPECT_EQ(calls[calls.size() - 2].op, "playEffect");
    // One more call shows that the newest call still lands at the back after trimming.
    audio()->playBackgroundMusic("bgm.mp3", true);
    EXPECT_EQ(recordedAudio().calls().back().op, "playBackgroundMusic");
}

#pragma once
#include <gtest/gtest.h>
#include <string>
#include "RecordingAudio.h"
#include "cocos2d.h"

// Both coordinates of a point within the tolerance.
inline void expectPointNear(const cocos2d::CCPoint& expected, const cocos2d::CCPoint& actual, const std::string& what,
                            float tolerance = 1e-3f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance) << what;
    EXPECT_NEAR(expected.y, actual.y, tolerance) << what;
}

// The path of a file among the build's generated resources.
inline std::string testResource(const std::string& name) { return std::string(FT_TEST_RESOURCES_DIR) + "/" + name; }

// Gives each test a fresh engine: new director, headless view of the given frame size, a new
// temporary data directory, the build's generated resources, empty caches and an audio engine
// with the recording backend (recordedAudio()). The fake clock is cleared on both ends.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Re-creates the view with another frame size and design resolution (exact fit).
    void useFrame(int frameW, int frameH, int designW, int designH);
    // Steps frames of 1/60 s (or the given dt).
    void stepFrames(int frames, float dt = 1.0f / 60.0f);
    const std::string& dataDir() const { return m_dataDir; }
    static std::string resourcesDir();

    int frameW = 960, frameH = 640, designW = 480, designH = 320;
    // The game's art decoded by an earlier test of this process is handed to the next one
    // instead of being decoded again (files that changed are decoded again). A test that counts
    // what the texture cache holds or decodes turns this off before SetUp.
    bool keepDecodedImages = true;

private:
    std::string m_dataDir;
};

// Resets every engine singleton (used by the fixture, and by tests that need it twice).
void resetEngineSingletons();
// A fresh empty directory under the system's temporary directory.
std::string makeTempDir(const char* prefix);
void removeTree(const std::string& path);

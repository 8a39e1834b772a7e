/*
 * Gives each test a fresh engine. SetUp resets every singleton, makes a temporary writable
 * directory, points file lookups at the build's resources, builds the headless view through
 * useFrame and installs recording audio. TearDown resets the singletons again and deletes the
 * temporary directory.
 */
#include "EngineFixture.h"

#include <cstdlib>
#include <filesystem>

#include "RecordingAudio.h"
#include "SimpleAudioEngine.h"

using namespace cocos2d;

std::string makeTempDir(const char* prefix)
{
    // mkdtemp fills the trailing XXXXXX in place, for example "ft-test-" becomes something like
    // /tmp/ft-test-a1B2c3; it returns null on failure, which yields an empty path.
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

void removeTree(const std::string& path)
{
    // The error_code overload keeps a missing directory from throwing; an empty path, from a
    // failed makeTempDir, is skipped.
    std::error_code ec;
    if (!path.empty())
        std::filesystem::remove_all(path, ec);
}

void resetEngineSingletons()
{
    CCDirector::purgeSharedDirector();
    CCPoolManager::sharedPoolManager()->pop();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
    CCUserDefault::purgeSharedUserDefault();
    CCUserDefault::setSaveFailureHandler(nullptr);
    CCNotificationCenter::purgeNotificationCenter();
    CCEGLView::purgeSharedOpenGLView();
    CocosDenshion::SimpleAudioEngine::end();
    CCFileUtils::purgeFileUtils();
    CCTime::clearFakeTime();
}

std::string EngineFixture::resourcesDir() { return FT_TEST_RESOURCES_DIR; }

void EngineFixture::SetUp()
{
    // Set before the purge in resetEngineSingletons so that purge already follows this test's
    // choice.
    CCTextureCache::setKeepsDecodedImagesAcrossPurge(keepDecodedImages);
    resetEngineSingletons();
    m_dataDir = makeTempDir("ft-test-");
    CCFileUtils::sharedFileUtils()->setResourceDirectory(resourcesDir());
    CCFileUtils::sharedFileUtils()->setWritablePath(m_dataDir);
    // Reads the fields, so a derived constructor's layout takes effect here.
    useFrame(frameW, frameH, designW, designH);
    // A test's sounds are recorded, never played: no device is opened.
    installRecordingAudio();
}

void EngineFixture::useFrame(int fw, int fh, int dw, int dh)
{
    frameW = fw;
    frameH = fh;
    designW = dw;
    designH = dh;
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->initHeadless(fw, fh);
    // Exact fit stretches the design size over the frame: 480 x 320 on 960 x 640 scales by 2 on
    // each axis.
    view->setDesignResolutionSize((float)dw, (float)dh, kResolutionExactFit);
    CCDirector::sharedDirector()->setOpenGLView(view);
}

void EngineFixture::stepFrames(int frames, float dt)
{
    for (int i = 0; i < frames; ++i)
        CCDirector::sharedDirector()->mainLoopWithDelta(dt);
}

void EngineFixture::TearDown()
{
    resetEngineSingletons();
    removeTree(m_dataDir);
}

// Renders a loaded sub-level headless (band, far layer, foreground items, boxes and the first
// wave standing in its idle frames) with the generated resources, writes the frame to a PNG and
// checks the scene graph and the pixels that matter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "ActorCatalog.h"
#include "EngineFixture.h"
#include "GameBgLayer.h"
#include "GameFrontLayer.h"
#include "GameHelpers.h"
#include "GameLayer.h"
#include "PPActor.h"
#include "PPAnimation.h"

using namespace cocos2d;

namespace {

struct RenderCase {
    const char* name;
    int level, subLevel;
    int frameW, frameH, designW, designH;
    unsigned int items;
    bool farLayer;
};

void PrintTo(const RenderCase& c, std::ostream* os)
{
    *os << "level " << c.level << " sub-level " << c.subLevel << " on " << c.name;
}

class BattleSceneRenderTest : public EngineFixture, public ::testing::WithParamInterface<RenderCase> {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        resetScreenMetricsForTests();
        GameLayer::resetAnimationCacheForTests();
        const RenderCase& c = GetParam();
        useFrame(c.frameW, c.frameH, c.designW, c.designH);
    }
    void TearDown() override
    {
        for (PPActor* actor : actors)
            actor->release();
        GameLayer::resetAnimationCacheForTests();
        resetScreenMetricsForTests();
        EngineFixture::TearDown();
    }

    // The frame as pixels, through a PNG in the render directory (kept for a human to look at).
    std::vector<uint8_t> render(const std::string& file, int* width, int* height)
    {
        std::filesystem::create_directories(FT_BATTLE_RENDER_DIR);
        const std::string path = std::string(FT_BATTLE_RENDER_DIR) + "/" + file;
        EXPECT_TRUE(CCEGLView::sharedOpenGLView()->saveFrameToPNG(path.c_str())) << path;
        CCImage image;
        EXPECT_TRUE(image.initWithImageFile(path.c_str())) << path;
        *width = image.getWidth();
        *height = image.getHeight();
        return image.getData();
    }

    std::vector<PPActor*> actors;
};

TEST_P(BattleSceneRenderTest, FirstWaveStandsOverTheBand)
{
    const RenderCase& c = GetParam();
    CCScene* scene = CCScene::create();
    GameLayer* game = GameLayer::create();
    scene->addChild(game);
    game->preloadAnimations();
    // Every shipped animation file of this layout passes the reader's checks.
    for (int type = 1; type <= 25; ++type) {
        PPAnimation* animation = GameLayer::animationForType(type);
        ASSERT_NE(animation, nullptr) << type;
        EXPECT_TRUE(animation->getLoadError().empty()) << animation->name << ": " << animation->getLoadError();
        EXPECT_GT(animation->frameCount, 0) << animation->name;
    }

    GameBgLayer* bg = GameBgLayer::create();
    bg->loadLevelData(c.level, c.subLevel, game);
    game->addChild(bg, GameLayer::kZBg, GameLayer::kTagBg);
    GameFrontLayer* front = GameFrontLayer::create();
    front->initWithLevel(c.level, c.subLevel);
    game->addChild(front, GameLayer::kZFront, GameLayer::kTagFront);

    const float k = getScaleY();
    const int W = getWinWidth(), H = getWinHeight();
    CCArray* wave = bg->nextWave();
    ASSERT_NE(wave, nullptr);
    ASSERT_GT(wave->count(), 0u);
    // The camera at the far end of the first stretch (on level 7 that is where the battle starts
    // it): the first wave is in view there on every layout.
    bg->cameraX = bg->scrollMaxX;
    if (bg->isReversed()) {
        EXPECT_NEAR(bg->cameraX, bg->startCameraX(), 0.01);
    }
    for (CCObject* object : *wave) {
        CCArray* entry = static_cast<CCArray*>(object);
        const int type = static_cast<CCString*>(entry->objectAtIndex(0))->intValue();
        PPActor* actor = new PPActor();
        actors.push_back(actor);
        PPAnimation* animation = GameLayer::animationForType(type);
        ASSERT_NE(animation, nullptr) << type;
        ASSERT_TRUE(animation->getLoadError().empty()) << animation->name << ": " << animation->getLoadError();
        actor->initActor(animation, type, game);
        actor->setTicksPerFrame(5);
        actor->setAction(EnemyAction::Idle);
        actor->setPosition(static_cast<CCString*>(entry->objectAtIndex(1))->floatValue() - bg->cameraX,
                           static_cast<CCString*>(entry->objectAtIndex(2))->floatValue());
        actor->setFlipX(c.level != 7); // facing the hero
    }
    // A few ticks, so the band settles on the camera.
    for (int tick = 0; tick < 4; ++tick) {
        bg->updateScenery();
        front->updatePosition(bg->cameraX, bg->cameraY);
        for (PPActor* actor : actors)
            actor->update();
    }

    // Tiles: three real images of the level, abutting around the camera.
    for (int j = 0; j < 3; ++j) {
        ASSERT_NE(bg->tiles[j], nullptr);
        EXPECT_EQ(bg->tiles[j]->getParent(), bg);
        CCTexture2D* expected = CCTextureCache::sharedTextureCache()->addImage(
            GameBgLayer::tileImageName(c.level, bg->tileIndex + 1 + j).c_str());
        EXPECT_NE(expected, nullptr) << "missing tile image " << bg->tileIndex + 1 + j;
        EXPECT_EQ(bg->tiles[j]->getTexture(), expected);
    }
    EXPECT_LE(bg->tiles[1]->getPositionX() - 300 * k, 0.5f); // tile 1 holds the left edge
    EXPECT_GE(bg->tiles[2]->getPositionX() + 300 * k, W - 0.5f);

    // Far layer under the tiles on levels 1 and 2 only.
    EXPECT_EQ(bg->farLayer != nullptr, c.farLayer);
    if (bg->farLayer) {
        EXPECT_EQ(bg->farLayer->getParent(), bg);
        EXPECT_LT(bg->getChildren()->indexOfObject(bg->farLayer), bg->getChildren()->indexOfObject(bg->tiles[0]));
    }

    ASSERT_EQ(front->items->count(), c.items);
    for (CCObject* item : *front->items)
        EXPECT_NE(static_cast<CCSprite*>(item)->getTexture(), nullptr);

    // Actors: each shows its idle frame, between the band and the foreground, deeper when higher.
    int onScreen = 0;
    for (PPActor* actor : actors) {
        EXPECT_EQ(actor->container->getParent(), game);
        EXPECT_EQ(actor->container->getZOrder(), static_cast<int>(static_cast<float>(H) - actor->y));
        EXPECT_GT(actor->container->getZOrder(), bg->getZOrder());
        EXPECT_LT(actor->container->getZOrder(), front->getZOrder());
        EXPECT_EQ(actor->action, EnemyAction::Idle);
        int visible = 0;
        for (CCObject* sprite : *actor->spritePool)
            visible += static_cast<CCSprite*>(sprite)->isVisible() ? 1 : 0;
        EXPECT_GT(visible, 0) << "type " << actor->type << " shows no idle frame";
        onScreen += actor->x > 0 && actor->x < W ? 1 : 0;
    }
    EXPECT_GT(onScreen, 0);

    CCDirector::sharedDirector()->runWithScene(scene);
    stepFrames(1);
    int w = 0, h = 0;
    const std::string base =
        std::string("level") + std::to_string(c.level) + "-" + std::to_string(c.subLevel) + "-" + c.name;
    const std::vector<uint8_t> withActors = render(base + ".png", &w, &h);
    ASSERT_EQ(w, c.frameW);
    ASSERT_EQ(h, c.frameH);

    // The same frame without the actors: the pixels around each on-screen actor must differ.
    for (PPActor* actor : actors)
        actor->hide();
    const std::vector<uint8_t> withoutActors = render(base + "-empty.png", &w, &h);
    ASSERT_EQ(withActors.size(), withoutActors.size());
    const float px = static_cast<float>(c.frameW) / W, py = static_cast<float>(c.frameH) / H;
    for (PPActor* actor : actors) {
        if (actor->x <= 0 || actor->x >= W)
            continue;
        // A box of 40 x 60 points above the anchor, in frame pixels with y down.
        int changed = 0;
        for (int yy = static_cast<int>((H - actor->y - 60 * k) * py);
             yy < static_cast<int>((H - actor->y + 10 * k) * py); ++yy)
            for (int xx = static_cast<int>((actor->x - 20 * k) * px); xx < static_cast<int>((actor->x + 20 * k) * px);
                 ++xx) {
                if (xx < 0 || yy < 0 || xx >= w || yy >= h)
                    continue;
                const std::size_t i = (static_cast<std::size_t>(yy) * w + xx) * 4;
                int diff = 0;
                for (int ch = 0; ch < 3; ++ch)
                    diff += std::abs(int(withActors[i + ch]) - int(withoutActors[i + ch]));
                changed += diff > 24 ? 1 : 0;
            }
        EXPECT_GT(changed, 20) << "type " << actor->type << " at " << actor->x << "," << actor->y << " is not drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, BattleSceneRenderTest,
                         ::testing::Values(RenderCase{"phone", 1, 1, 960, 640, 480, 320, 4, true},
                                           RenderCase{"tablet", 1, 1, 1024, 768, 1024, 768, 4, true},
                                           RenderCase{"phone", 7, 10, 960, 640, 480, 320, 5, false},
                                           RenderCase{"widephone", 7, 10, 1136, 640, 568, 320, 5, false}),
                         [](const ::testing::TestParamInfo<RenderCase>& info) {
                             return std::string("level") + std::to_string(info.param.level) + "_" +
                                    std::to_string(info.param.subLevel) + "_" + info.param.name;
                         });

} // namespace

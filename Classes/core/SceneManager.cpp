#include "SceneManager.h"

#include "GameLayer.h"
#include "HelpLayer.h"
#include "LevelLayer.h"
#include "RankLayer.h"
#include "RoleLayer.h"
#include "StartLayer.h"
#include "SubLevelLayer.h"
#include "TopLayer.h"
#include "UpdateLayer.h"

using namespace cocos2d;

SceneManager* SceneManager::s_instance = nullptr;

namespace {

// Puts a freshly created layer into a new scene that the manager keeps for the life of the
// process. The battle layer must have its animations loaded before it joins its scene, so the
// caller gets a hook between creating and adding.
template <typename Layer, typename BeforeAdd>
void buildScreen(CCScene*& scene, Layer*& layer, BeforeAdd beforeAdd)
{
    scene = CCScene::create();
    layer = Layer::create();
    if (layer != nullptr) {
        beforeAdd(layer);
        scene->addChild(layer, layer->getZOrder(), layer->getTag());
    } else {
        CCLog("SceneManager: a screen layer failed to initialise");
    }
    scene->retain();
}

template <typename Layer>
void buildScreen(CCScene*& scene, Layer*& layer)
{
    buildScreen(scene, layer, [](Layer*) {});
}

} // namespace

SceneManager* SceneManager::getInstance()
{
    if (s_instance == nullptr) {
        s_instance = new SceneManager();
        s_instance->init();
    }
    return s_instance;
}

void SceneManager::resetForTests()
{
    delete s_instance;
    s_instance = nullptr;
}

SceneManager::~SceneManager()
{
    // Only tests destroy the manager; the game keeps it for the whole run.
    CCScene* scenes[] = {topScene,   rankScene,     gameScene,  helpScene,  roleScene,
                         levelScene, subLevelScene, startScene, updateScene};
    for (CCScene* scene : scenes) {
        CC_SAFE_RELEASE(scene);
    }
}

void SceneManager::init()
{
    // Screen order, not field order: animations are preloaded as the fourth screen is built.
    buildScreen(topScene, topLayer);
    buildScreen(startScene, startLayer);
    buildScreen(rankScene, rankLayer);
    buildScreen(gameScene, gameLayer, [](GameLayer* layer) { layer->preloadAnimations(); });
    buildScreen(helpScene, helpLayer);
    buildScreen(roleScene, roleLayer);
    buildScreen(levelScene, levelLayer);
    buildScreen(subLevelScene, subLevelLayer);
    buildScreen(updateScene, updateLayer);
}

CCScene* SceneManager::getTopScene()
{
    topLayer->refresh();
    return topScene;
}

CCScene* SceneManager::getStartScene()
{
    startLayer->refresh();
    return startScene;
}

CCScene* SceneManager::getRankScene(int mode)
{
    rankLayer->refresh(mode);
    return rankScene;
}

CCScene* SceneManager::getGameScene(int level, int subLevel, int heroId, int partnerId)
{
    gameLayer->initWithLevel(level, subLevel, heroId, partnerId);
    return gameScene;
}

CCScene* SceneManager::getRoleScene(int level, int subLevel, bool twoHeroes, int heroId)
{
    roleLayer->refresh(level, subLevel, twoHeroes, heroId);
    return roleScene;
}

CCScene* SceneManager::getLevelScene()
{
    levelLayer->refresh();
    return levelScene;
}

CCScene* SceneManager::getSubLevelScene(int level)
{
    subLevelLayer->refresh(level);
    return subLevelScene;
}

CCScene* SceneManager::getUpdateScene(int heroId)
{
    updateLayer->refresh(heroId);
    return updateScene;
}

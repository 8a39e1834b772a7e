#pragma once
// Owner of every screen: nine scenes with one layer each, built once at start-up.
#include "cocos2d.h"

class TopLayer;
class RankLayer;
class GameLayer;
class HelpLayer;
class RoleLayer;
class LevelLayer;
class SubLevelLayer;
class StartLayer;
class UpdateLayer;

// Screens never create one another: they ask here for the target scene, which the getter first
// prepares with its arguments, and hand it to the director.
class SceneManager final {
public:
    // The first call builds all nine screens.
    static SceneManager* getInstance();
    // Releases the scenes and forgets the instance, so the next getInstance builds fresh screens.
    static void resetForTests();

    void init();

    cocos2d::CCScene* getTopScene();
    cocos2d::CCScene* getStartScene();
    cocos2d::CCScene* getRankScene(int mode);
    cocos2d::CCScene* getGameScene(int level, int subLevel, int heroId, int partnerId);
    cocos2d::CCScene* getRoleScene(int level, int subLevel, bool twoHeroes, int heroId);
    cocos2d::CCScene* getLevelScene();
    cocos2d::CCScene* getSubLevelScene(int level);
    cocos2d::CCScene* getUpdateScene(int heroId);

private:
    SceneManager() = default;
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Tests swap a layer for an instrumented one to see what the getters call.
    friend class SceneManagerTestAccess;

    cocos2d::CCScene* topScene = nullptr;
    cocos2d::CCScene* rankScene = nullptr;
    cocos2d::CCScene* gameScene = nullptr;
    cocos2d::CCScene* helpScene = nullptr;
    cocos2d::CCScene* roleScene = nullptr;
    cocos2d::CCScene* levelScene = nullptr;
    cocos2d::CCScene* subLevelScene = nullptr;
    cocos2d::CCScene* startScene = nullptr;
    cocos2d::CCScene* updateScene = nullptr;
    TopLayer* topLayer = nullptr;
    RankLayer* rankLayer = nullptr;
    GameLayer* gameLayer = nullptr;
    HelpLayer* helpLayer = nullptr;
    RoleLayer* roleLayer = nullptr;
    LevelLayer* levelLayer = nullptr;
    SubLevelLayer* subLevelLayer = nullptr;
    StartLayer* startLayer = nullptr;
    UpdateLayer* updateLayer = nullptr;

    static SceneManager* s_instance;
};

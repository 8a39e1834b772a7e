#pragma once
// A fresh engine plus undecided screen metrics and no scene manager, so each test can start the
// game as if the process had just begun.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "CCCommon.h"
#include "EngineFixture.h"
#include "GameHelpers.h"
#include "GameLayer.h"
#include "HelpLayer.h"
#include "LevelLayer.h"
#include "RankLayer.h"
#include "RoleLayer.h"
#include "SceneManager.h"
#include "StartLayer.h"
#include "SubLevelLayer.h"
#include "TopLayer.h"
#include "UpdateLayer.h"

class GameStartFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        SceneManager::resetForTests();
        resetScreenMetricsForTests();
        cocos2d::CCLogSetSink([this](const std::string& line) { logLines.push_back(line); });
    }

    void TearDown() override
    {
        cocos2d::CCLogSetSink(nullptr);
        // Scenes go before the director so nothing they release reaches a purged engine.
        SceneManager::resetForTests();
        resetScreenMetricsForTests();
        EngineFixture::TearDown();
    }

    // Points the resource directory at a scratch one holding empty sound files: the headless audio
    // engine records a tune as playing only when its file exists.
    void useSoundFiles(std::initializer_list<const char*> names)
    {
        const std::string dir = dataDir() + "/sounds";
        std::filesystem::create_directories(dir);
        for (const char* name : names) {
            std::ofstream(dir + "/" + name).put('\0');
        }
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceDirectory(dir);
    }

    bool logged(const std::string& text) const
    {
        for (const std::string& line : logLines) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> logLines;
};

// Reaches the scene manager's scenes and layers without going through the getters (which would
// prepare the layer), and swaps a layer for an instrumented one.
class SceneManagerTestAccess {
public:
    static std::vector<cocos2d::CCScene*> scenesInFieldOrder(SceneManager* m)
    {
        return {m->topScene,   m->rankScene,     m->gameScene,  m->helpScene,  m->roleScene,
                m->levelScene, m->subLevelScene, m->startScene, m->updateScene};
    }
    static std::vector<cocos2d::CCNode*> layersInFieldOrder(SceneManager* m)
    {
        return {m->topLayer,   m->rankLayer,     m->gameLayer,  m->helpLayer,  m->roleLayer,
                m->levelLayer, m->subLevelLayer, m->startLayer, m->updateLayer};
    }
    static cocos2d::CCScene* topScene(SceneManager* m) { return m->topScene; }
    static cocos2d::CCScene* helpScene(SceneManager* m) { return m->helpScene; }
    static GameLayer* gameLayer(SceneManager* m) { return m->gameLayer; }

    // Puts the replacement into the layer's field and into its scene in place of the old layer.
    template <typename Layer>
    static void swapLayer(SceneManager* m, Layer* replacement)
    {
        auto& field = fieldFor(m, replacement);
        cocos2d::CCScene* scene = sceneOf(field);
        scene->removeChild(field, true);
        scene->addChild(replacement);
        field = replacement;
    }

private:
    static cocos2d::CCScene* sceneOf(cocos2d::CCNode* layer)
    {
        return static_cast<cocos2d::CCScene*>(layer->getParent());
    }
    static TopLayer*& fieldFor(SceneManager* m, TopLayer*) { return m->topLayer; }
    static StartLayer*& fieldFor(SceneManager* m, StartLayer*) { return m->startLayer; }
    static RankLayer*& fieldFor(SceneManager* m, RankLayer*) { return m->rankLayer; }
    static GameLayer*& fieldFor(SceneManager* m, GameLayer*) { return m->gameLayer; }
    static RoleLayer*& fieldFor(SceneManager* m, RoleLayer*) { return m->roleLayer; }
    static LevelLayer*& fieldFor(SceneManager* m, LevelLayer*) { return m->levelLayer; }
    static SubLevelLayer*& fieldFor(SceneManager* m, SubLevelLayer*) { return m->subLevelLayer; }
    static UpdateLayer*& fieldFor(SceneManager* m, UpdateLayer*) { return m->updateLayer; }
};

/*
 * Checks SceneManager, a singleton whose first getInstance builds nine screens without running any
 * of them. Each screen is a scene that holds exactly one layer. Tests reach its private fields
 * through SceneManagerTestAccess, which lists scenes and layers in field order and can swap in a
 * recording layer. Each getter is expected to prepare its layer on every call, through refresh or,
 * for the battle, initWithLevel, and to pass its own arguments through and hand back the same
 * scene. One screen, help, is built, but no getter exists for it or returns it.
 */
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "GameStartFixture.h"

using namespace cocos2d;

namespace {

// What an instrumented layer was asked to do, one entry per call, arguments comma-separated.
struct CallLog {
    // One string per recorded call, in call order; a call with no arguments records the empty
    // string.
    std::vector<std::string> calls;
};

// Streams the arguments with a comma between each, using a fold over the comma operator so they
// are written left to right; sep is empty only before the first. Example: joinArgs(2, 4, true, 3)
// gives "2,4,1,3", since a bool streams as 1 or 0, and an empty pack gives "" and leaves sep
// unused.
template <typename... Args>
std::string joinArgs(Args... args)
{
    std::ostringstream out;
    [[maybe_unused]] const char* sep = "";
    ((out << sep << args, sep = ","), ...);
    return out.str();
}

// A screen layer whose refresh records its arguments instead of building the screen.
template <typename Base, typename... Args>
class RecordingLayer final : public Base, public CallLog {
public:
    // Built like an engine create function: the layer is initialised and then autoreleased, so it
    // outlives the frame only if something retains it.
    static RecordingLayer* make()
    {
        auto* layer = new RecordingLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    // Args must match the base class's refresh parameters exactly, or override fails to compile;
    // the base's own screen building never runs.
    void refresh(Args... args) override { calls.push_back(joinArgs(args...)); }
};

// The battle layer is prepared by initWithLevel, not refresh.
class RecordingGameLayer final : public GameLayer, public CallLog {
public:
    static RecordingGameLayer* make()
    {
        auto* layer = new RecordingGameLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    // Records a bare "refresh", so a getter that refreshed the battle layer as well as
    // initialising it would show up as an extra log entry.
    void refresh() override { calls.push_back("refresh"); }
    void initWithLevel(int level, int subLevel, int heroId, int partnerId) override
    {
        calls.push_back(joinArgs(level, subLevel, heroId, partnerId));
    }
};

// Swaps a fresh Recorder into the manager and returns it twice: as a node, so its parent scene can
// be checked, and as its call log.
template <typename Recorder>
std::pair<CCNode*, CallLog*> install(SceneManager* m)
{
    Recorder* recorder = Recorder::make();
    SceneManagerTestAccess::swapLayer(m, recorder);
    return {recorder, recorder};
}

// Detection idiom: the specialisation, giving true, is chosen only when &T::getHelpScene is
// well-formed; a missing or overloaded member falls back to false.
template <typename T, typename = void>
struct HasHelpGetter : std::false_type {};
template <typename T>
struct HasHelpGetter<T, std::void_t<decltype(&T::getHelpScene)>> : std::true_type {};

} // namespace

class SceneManagerTest : public GameStartFixture {};

TEST_F(SceneManagerTest, FirstGetInstanceBuildsNineScenesOwningOneLayerEach)
{
    SceneManager* m = SceneManager::getInstance();
    const std::vector<CCScene*> scenes = SceneManagerTestAccess::scenesInFieldOrder(m);
    const std::vector<CCNode*> layers = SceneManagerTestAccess::layersInFieldOrder(m);
    // Drain the autorelease pool: what survives is what the manager and the scenes hold.
    stepFrames(1);

    EXPECT_EQ(std::set<CCScene*>(scenes.begin(), scenes.end()).size(), 9u);
    // Engine objects are numbered as they are made: the screens are built title, hub, roster,
    // battle, help, hero choice, level, sub-level, upgrade, which is not the field order.
    const int buildOrder[] = {0, 7, 1, 2, 3, 4, 5, 6, 8}; // field index of each screen in build order
    // Scene IDs must rise in build order, and each layer's ID must be below the next screen's
    // scene ID, so each layer is made before the next scene.
    for (int i = 1; i < 9; ++i) {
        EXPECT_LT(scenes[buildOrder[i - 1]]->m_uID, scenes[buildOrder[i]]->m_uID) << "screen " << i;
        EXPECT_LT(layers[buildOrder[i - 1]]->m_uID, scenes[buildOrder[i]]->m_uID) << "screen " << i;
    }
    for (size_t i = 0; i < scenes.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(scenes[i], nullptr);
        ASSERT_NE(layers[i], nullptr);
        // After the drain each has one count: the manager holds the scene, and the scene, as
        // parent, holds the layer.
        EXPECT_EQ(scenes[i]->retainCount(), 1u);
        EXPECT_EQ(layers[i]->retainCount(), 1u);
        ASSERT_EQ(scenes[i]->getChildrenCount(), 1u);
        EXPECT_EQ(scenes[i]->getChildren()->objectAtIndex(0), layers[i]);
    }
    // Built, not shown: nothing has been handed to the director.
    EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), nullptr);
    // A second call returns the same instance and leaves the scenes untouched, so nothing is
    // rebuilt.
    EXPECT_EQ(SceneManager::getInstance(), m);
    EXPECT_EQ(SceneManagerTestAccess::scenesInFieldOrder(m), scenes);
}

TEST_F(SceneManagerTest, EachGetterPreparesItsLayerEveryTimeAndReturnsTheSameScene)
{
    struct Case {
        const char* name;
        std::function<std::pair<CCNode*, CallLog*>(SceneManager*)> install;
        std::function<CCScene*(SceneManager*)> first;
        std::function<CCScene*(SceneManager*)> second;
        std::vector<std::string> expected;
    };
    // One row per screen with a getter, so help has none. Second calls use other arguments, so a
    // getter that prepared its layer only once or kept its first arguments would log the wrong
    // strings; role logs true and false as 1 and 0.
    const Case cases[] = {
        {"top",
         install<RecordingLayer<TopLayer>>,
         [](SceneManager* m) { return m->getTopScene(); },
         [](SceneManager* m) { return m->getTopScene(); },
         {"", ""}},
        {"start",
         install<RecordingLayer<StartLayer>>,
         [](SceneManager* m) { return m->getStartScene(); },
         [](SceneManager* m) { return m->getStartScene(); },
         {"", ""}},
        {"rank",
         install<RecordingLayer<RankLayer, int>>,
         [](SceneManager* m) { return m->getRankScene(2); },
         [](SceneManager* m) { return m->getRankScene(0); },
         {"2", "0"}},
        {"game",
         install<RecordingGameLayer>,
         [](SceneManager* m) { return m->getGameScene(1, 1, 1, 0); },
         [](SceneManager* m) { return m->getGameScene(3, 7, 2, 5); },
         {"1,1,1,0", "3,7,2,5"}},
        {"role",
         install<RecordingLayer<RoleLayer, int, int, bool, int>>,
         [](SceneManager* m) { return m->getRoleScene(2, 4, true, 3); },
         [](SceneManager* m) { return m->getRoleScene(6, 10, false, 1); },
         {"2,4,1,3", "6,10,0,1"}},
        {"level",
         install<RecordingLayer<LevelLayer>>,
         [](SceneManager* m) { return m->getLevelScene(); },
         [](SceneManager* m) { return m->getLevelScene(); },
         {"", ""}},
        {"subLevel",
         install<RecordingLayer<SubLevelLayer, int>>,
         [](SceneManager* m) { return m->getSubLevelScene(5); },
         [](SceneManager* m) { return m->getSubLevelScene(7); },
         {"5", "7"}},
        {"update",
         install<RecordingLayer<UpdateLayer, int>>,
         [](SceneManager* m) { return m->getUpdateScene(1); },
         [](SceneManager* m) { return m->getUpdateScene(5); },
         {"1", "5"}},
    };
    SceneManager* m = SceneManager::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto [layer, log] = c.install(m);
        CCScene* first = c.first(m);
        CCScene* second = c.second(m);
        EXPECT_EQ(log->calls, c.expected);
        EXPECT_EQ(first, second);
        // The scene returned is the one that now parents the swapped-in layer.
        EXPECT_EQ(first, layer->getParent());
        // A getter prepares; only the caller switches scenes.
        EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), nullptr);
    }
}

TEST_F(SceneManagerTest, NewBattleReinitialisesTheOneBattleLayer)
{
    SceneManager* m = SceneManager::getInstance();
    GameLayer* battle = SceneManagerTestAccess::gameLayer(m);
    CCScene* first = m->getGameScene(1, 1, 1, 0);
    CCScene* second = m->getGameScene(4, 9, 3, 2);
    EXPECT_EQ(first, second);
    // After a second battle with other arguments, the battle layer is the same object and is still
    // the scene's only child, so no layer is built per battle.
    EXPECT_EQ(SceneManagerTestAccess::gameLayer(m), battle);
    ASSERT_EQ(second->getChildrenCount(), 1u);
    EXPECT_EQ(second->getChildren()->objectAtIndex(0), battle);
}

TEST_F(SceneManagerTest, NoGetterEverReturnsTheHelpScene)
{
    // A compile-time check that no getHelpScene is declared; the loop below checks at run time
    // that no other getter returns the help scene.
    static_assert(!HasHelpGetter<SceneManager>::value, "the help screen is built but never shown");
    SceneManager* m = SceneManager::getInstance();
    CCScene* help = SceneManagerTestAccess::helpScene(m);
    ASSERT_NE(help, nullptr);
    const CCScene* returned[] = {m->getTopScene(),
                                 m->getStartScene(),
                                 m->getRankScene(0),
                                 m->getGameScene(1, 1, 1, 0),
                                 m->getRoleScene(1, 1, false, 1),
                                 m->getLevelScene(),
                                 m->getSubLevelScene(1),
                                 m->getUpdateScene(1)};
    for (const CCScene* scene : returned) {
        EXPECT_NE(scene, help);
    }
}

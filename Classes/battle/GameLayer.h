#pragma once
#include <string>
#include "BattleArt.h"
#include "BattleHud.h"
#include "BattlePanels.h"
#include "BattleWorld.h"
#include "cocos2d.h"

class GPlayer;
class GameBgLayer;
class PPAnimation;
struct SpriteNumber;

// The battle scene's layer: created once and prepared by initWithLevel for each battle. It is the
// battle's face: it sets a battle up, runs the per-tick loop (the world's countdowns and step,
// then whatever panel they call for) and answers the panels' buttons, while the world (actors,
// rules, waves, rewards), the HUD and the panels do the work behind it. It also owns the
// process-wide cache of actor animations.
class GameLayer : public cocos2d::CCLayer {
public:
    CREATE_FUNC(GameLayer);
    ~GameLayer() override;
    bool init() override;
    // While the pause panel is open it takes every touch its buttons leave, so nothing under it
    // (the stick, the buttons) is pressed; otherwise the layer lets every touch through.
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    // The battle is prepared by initWithLevel instead.
    virtual void refresh() {}
    // Sets the cleaned-up layer up for one battle and schedules gameLoop.
    virtual void initWithLevel(int level, int subLevel, int heroId, int partnerId);
    // The battlefield of one sub-level, the part of the set-up the battle and its tests share:
    // the background loaded with the sub-level and added under its tag, the world begun on it
    // (currentLevel and currentSubLevel follow it) and the camera at the level's start. No
    // heroes, waves, foreground, controls, HUD or panels yet: initWithLevel adds those.
    GameBgLayer* prepareField(int level, int subLevel);

    // One tick of the battle.
    void gameLoop(float dt);
    // Releases the next wave, if one is left; true when one was.
    bool spawnNextWave();
    // Takes the battle down so the layer is ready for the next initWithLevel.
    void cleanupBattle();

    // The battle hears the window's focus while its scene runs; one that begins without the focus
    // opens its pause panel at once.
    void onEnter() override;
    void onExit() override;
    // The window lost the focus: a battle being fought opens its pause panel, as the pause button
    // does, and stays paused when the focus comes back, until the player resumes it. A battle won,
    // lost or counting down to either keeps its panels; the director's pause holds it meanwhile.
    void focusLost(cocos2d::CCObject* sender);

    // Panels.
    void menuPauseCallback(cocos2d::CCObject* sender);
    void menuResumeCallback(cocos2d::CCObject* sender);
    void menuMainCallback(cocos2d::CCObject* sender);
    void menuNextCallback(cocos2d::CCObject* sender);
    void menuReviveCallback(cocos2d::CCObject* sender);
    void menuRateCallback(cocos2d::CCObject* sender);
    void showResultPanel();
    void showResultButtons();
    void showGameOverPanel();
    void addRateButton();

    // Ingots the next revival costs.
    int revivePrice() const;
    // The portrait cell of an actor type; 0 for a type without one.
    static int portraitIndexForType(int type);
    // Strength value of an enemy of the type on a level and sub-level, before a boss's doubling.
    static int enemyValue(int type, int level, int subLevel);

    // Loads every actor type's animation once per process.
    void preloadAnimations();
    // Parses and caches the animation of that name unless it is cached already.
    void loadAnimation(const std::string& name);
    // The cached animation of an actor type; null outside 1..25 or before the preload. Never
    // loads anything.
    static PPAnimation* animationForType(int type);

    // Animations by name; created on the first preload and kept for the whole run.
    static cocos2d::CCDictionary* animationCache;
    // Drops the cache so a test can load animations from its own resources.
    static void resetAnimationCacheForTests();

    // The level (1..7) and sub-level (1..10) of the battle being played; set by initWithLevel and
    // kept after the battle ends, since projectiles still in flight read them.
    static int currentLevel;
    static int currentSubLevel;
    static int getCurrentLevel() { return currentLevel; }
    static int getCurrentSubLevel() { return currentSubLevel; }

    // Node tags of the battle scene. The boss rows' loss overlays are 1113, 1116 and 1119, not 1013,
    // 1016 and 1019: those are the numbers the scene has always given them, and they are meant. A
    // "fix" to the sequence would change which number names which node for everything that looks
    // nodes up by tag.
    enum Tag {
        kTagBg = 1001,
        kTagFront = 1002,
        kTagInput = 1004,
        kTagHeroHead = 1005,
        kTagHeroBar = 1006,
        kTagHeroLoss = 1007,
        kTagEnemyHead = 1008,
        kTagEnemyBar = 1009,
        kTagEnemyLoss = 1010,
        kTagBoss1Head = 1011,
        kTagBoss1Bar = 1012,
        kTagBoss1Loss = 1113,
        kTagBoss2Head = 1014,
        kTagBoss2Bar = 1015,
        kTagBoss2Loss = 1116,
        kTagBoss3Head = 1017,
        kTagBoss3Bar = 1018,
        kTagBoss3Loss = 1119,
        kTagGoArrow = 1020,
        kTagResultBg = 1021,
        kTagResultTitle = 1022,
        kTagResultKillsCaption = 1023,
        kTagResultScoreCaption = 1024,
        kTagResultMenu = 1025,
        kTagDeadBg = 1026,
        kTagReviveMenu = 1027,
        kTagSkipMenu = 1028,
        kTagDeadRole = 1029,
        kTagDeadTitle = 1030,
        kTagPauseButton = 1033,
        kTagResumeButton = 1034,
        kTagMainButton = 1035,
        kTagContinueButton = 1036,
        kTagPauseBg = 1037,
        kTagRateMenu = 1040,
        kTagDiamondIcon = 2001,
        kTagRevivePrice = 2002,
        kTagBalanceIcon = 2003,
    };
    // Touch priority of the layer: after the panels' menus, before the controls.
    static constexpr int kTouchPriority = 0;
    enum ZOrder {
        kZBg = -1000,
        kZFront = 2000,
        kZHud = 2000,
        kZGoArrow = 2500,
        kZInput = 3000,
        kZResult = 5000,
        kZPanel = 6000,
        kZMessage = 10000,
    };

    // The field, its actors and rules; the HUD and the panels that show them. The fields below that
    // belong to one of them are its own, seen under the battle's names.
    BattleWorld world;
    BattleHud hud{this};
    BattlePanels panels{this};
    // Follows the render scale with the art the set-up made ready: the window may change size.
    BattleArt art;

    int& reviveCount = world.reviveCount;
    std::string& currentMusic = world.currentMusic;
    std::string& wantedMusic = world.wantedMusic;
    GPlayer*& hero = world.hero;
    // The heroes (main hero first), the enemies in order of release and the projectiles in flight:
    // the world's lists, each holding the battle's one reference on its actors.
    cocos2d::CCArray*& players = world.players.array;
    cocos2d::CCArray*& enemies = world.enemies.array;
    int& heroId = world.heroId;
    int heroCell = 0;
    int& partnerId = world.partnerId;
    int goArrowTicks = 0;
    int enemyBarTicks = 0;
    cocos2d::CCArray*& weapons = world.weapons.array;
    int& victoryTicks = world.victoryTicks;
    bool& won = world.won;
    bool& bossWave = world.bossWave;
    int& resultTicks = world.resultTicks;
    int& kills = world.kills;
    int& gameOverTicks = world.gameOverTicks;
    SpriteNumber*& killsNumber = panels.killsNumber;
    SpriteNumber*& resultScoreNumber = panels.resultScoreNumber;
    SpriteNumber*& scoreNumber = hud.scoreNumber;
    SpriteNumber*& diamondNumber = panels.diamondNumber;
    bool paused = false;

private:
    // A battle being fought and not paused yet: the pause panel may open.
    bool mayOpenPause() const;
    void openPause();
    void stepBattle(float dt);
    void defeatHandOver();
    // Stops the loop, takes the battle down and goes to the hub or the level selection.
    void leaveBattle(bool toLevelSelection);
    void removeTagged(int tag, bool cleanup);
};

// Enemy strength by level: enemy hit points and enemy projectile damage are interpolated from it
// by level and sub-level, each with its own rule.
extern const int EnemyStrength[9];

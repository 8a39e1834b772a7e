#pragma once
#include <string>
#include <vector>

#include "BattleActorList.h"
#include "GEnemy.h"
#include "GPlayer.h"
#include "GWeapon.h"

class BattleObserver;
class GameBgLayer;

// The battle's world without its presentation: the heroes, enemies and projectiles on the field
// (one owner for each: the list of its kind), the set-up of every hero and enemy, the per-tick
// step of the field in its fixed order, the waves, the boss victory rule and the kill count; the
// victory, result and defeat countdowns, the progress saved, the rewards and the paid revival.
// It draws nothing: the HUD watches it through BattleObserver, and the battle layer shows the
// panels its countdowns call for.
class BattleWorld final {
public:
    // Hit points value and attack of an enemy as it is released.
    struct EnemyStats {
        int value;
        int attack;
    };

    BattleWorld() = default;
    BattleWorld(const BattleWorld&) = delete;
    BattleWorld& operator=(const BattleWorld&) = delete;

    // Starts an empty field on the battlefield bg, for the sub-level bg was loaded with (level and
    // subLevel follow it): actors' nodes go under layer. Whatever field was there before is taken
    // down first.
    void begin(cocos2d::CCNode* layer, GameBgLayer* bg);
    // Takes the field down: heroes and enemies hidden, every list released.
    void end();
    bool isOn() const { return players.array != nullptr; }

    // A hero of type heroId (1..5) at (x, y) screen points; the first one added is the main hero.
    // Controlled heroes follow the controls, the others their partner logic.
    GPlayer* addHero(int heroId, float x, float y, bool flipX, bool controlled);
    // An enemy at (x, y) screen points facing left, with the sub-level's strength (doubled for a
    // boss); bossLevel as in the level tables. The heroes come first: the main hero is its target.
    GEnemy* addEnemy(int type, float x, float y, int bossLevel);
    // The same with the given strength.
    GEnemy* addEnemy(int type, float x, float y, int bossLevel, EnemyStats stats);
    // Strength value of an enemy of the type on a level and sub-level, before a boss's doubling.
    static int enemyValue(int type, int level, int subLevel);
    static EnemyStats enemyStats(int type, int level, int subLevel, int bossLevel);

    // Releases the next wave, if one is left, and picks its music; true when one was.
    bool spawnNextWave();

    // One tick of the field, in this order: the scenery; the main hero; the boss check; each
    // partner (its decision, then its step); each enemy (think, then its state step); each
    // projectile; the sweep of whoever left; the next wave when the field is empty or holds only
    // bosses. Newly fired projectiles join the list right after their shooter's step.
    void step(float dt);

    // One enemy's part of the tick: think (unless the victory has come), its state step, then
    // its frame step and the hand-over of what it launched; false once it has finished, and it
    // leaves at the tick's sweep.
    bool stepEnemy(GEnemy* enemy, float dt);

    // What a tick of the result countdown calls for, in this order: the panel opens (the kill
    // count raised by one for it) and the rewards are paid; the score rolls up; the buttons come.
    struct ResultTick {
        bool opens = false;
        bool rolls = false;
        bool ends = false;
    };
    // Counts the result countdown down one tick, while it runs.
    ResultTick countResult();
    // The defeat countdown's tick. Fighting: no defeat, the tick goes on. Any other ends the tick;
    // HandOver: the countdown has just run out and the game-over panel is due.
    enum class Defeat { Fighting, Down, HandOver };
    Defeat countDefeat();
    // The victory countdown's tick. Won: the field has just stopped and the progress is saved.
    // Over: the victory music plays, the result countdown starts and the tick ends.
    enum class Victory { None, Running, Won, Over };
    Victory countVictory();

    // Pays the sub-level's rewards to the main hero and the player; returns the text that sums
    // them up.
    std::string payRewards();
    // Opens the next sub-level (or level) and marks this one passed.
    void saveProgress();
    // The fall of the main hero counted and saved; the waiting music.
    void recordDefeat();
    // Ingots the next revival costs.
    int revivePrice() const;
    // Pays the revival and puts every hero back on its feet at full health, the partner beside
    // the main hero; false, changing nothing, when the ingots do not reach the price.
    bool revive();
    // The sub-level won here is the game's last: nothing follows it.
    bool lastOfTheGame() const;
    // The player may open the pause panel: no victory under way and the main hero standing.
    bool mayPause() const;

    // The result countdown's length and the tick at which the result panel opens.
    static constexpr int kResultTicks = 200;
    static constexpr int kResultPanelTick = 150;

    void addObserver(BattleObserver* observer);
    void removeObserver(BattleObserver* observer);

    BattleActorList<GPlayer> players;
    BattleActorList<GEnemy> enemies;
    BattleActorList<GWeapon> weapons;
    GPlayer* hero = nullptr;
    GameBgLayer* bg = nullptr;
    int level = 1;
    int subLevel = 1;

    std::string currentMusic;
    std::string wantedMusic;
    int heroId = 0;
    int partnerId = 0;
    int victoryTicks = 0;
    int resultTicks = 0;
    int gameOverTicks = 0;
    int reviveCount = 0;
    bool won = false;
    bool bossWave = false;
    int kills = 0;
    // The sub-level's waves come onto the field when it clears; a test that places every actor
    // itself turns this off.
    bool releasesWaves = true;

private:
    // Moves an actor's newly fired projectiles into the battle's list, which takes them over.
    void takeProjectiles(cocos2d::CCArray* fired);
    void checkBosses();
    void stepPartner(GPlayer* partner, float dt);
    void stepProjectile(GWeapon* weapon);
    void sweep();
    // Releases a wave when the field is empty or holds only bosses; true for an empty field.
    bool releaseWaves();
    void notifyAround(PPActor* actor, bool after);

    cocos2d::CCNode* m_layer = nullptr;
    std::vector<BattleObserver*> m_observers;
};

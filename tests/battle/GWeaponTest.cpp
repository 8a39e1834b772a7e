// Projectiles on a real loaded sub-level with the generated animations: their flights and ends,
// the enemy projectiles' damage by level, the bomb's repeated blasts and what each kind may hit.
#include <gtest/gtest.h>

#include "ActorTestSupport.h"
#include "GBox1.h"
#include "GameBgLayer.h"

using namespace cocos2d;

namespace {

// All heroes and enemies in these tests stand on this y, so a projectile launched at it flies
// along their lane. The flight test launches at 300 to stay clear of the lane.
constexpr float kLaneY = 80.0f;

class GWeaponTest : public ActorField {
protected:
    void SetUp() override
    {
        ActorField::SetUp();
        // Level 3, sub-level 1 sets the enemy damage used below: 87 per arrow against defence 30.
        load(3, 1);
        allowedLogText.push_back("jian x=");
    }

    enum class Cast { Enemies, Player, All };

    // Positions through PPActor::setPosition, then picks the targets before the projectile joins
    // the list. The default, Cast::Player, makes an enemy projectile that hits heroes.
    GWeapon* makeWeapon(int type, int action, float px, float py, bool facingLeft, Cast mode = Cast::Player)
    {
        GWeapon* w = GWeapon::create(GameLayer::animationForType(type), type, game);
        w->setAction(action);
        w->PPActor::setPosition(px, py);
        w->setFlipX(facingLeft);
        if (mode == Cast::Player)
            w->hitPlayers();
        else if (mode == Cast::All)
            w->hitAll();
        else
            w->hitEnemies();
        projectiles->addObject(w);
        return w;
    }

    // Places the projectile so that, after the move its next advance makes, its attack boxes reach
    // the target's body.
    bool aimAt(GWeapon* w, PPActor* target)
    {
        // The probe copies the projectile's step and facing and starts at x 0, far below the
        // field, where nothing is in reach. After one advance its x is exactly the distance that
        // advance moves. placeInReach then puts the real projectile touching the target, and
        // subtracting that distance means its next advance lands it there. For example, if an
        // advance moves x by -5, the projectile starts 5 points further right.
        GWeapon* probe = GWeapon::create(w->animation, w->type, game);
        showStep(probe, w->action, w->step);
        probe->PPActor::setPosition(0.0f, -1000.0f);
        probe->setFlipX(w->flipX);
        probe->hitPlayers();
        probe->advance();
        const float move = probe->x;
        probe->hide();
        if (!placeInReach(w, target))
            return false;
        w->x -= move;
        return true;
    }

    // The hero of defence 30, standing.
    GPlayer* defendingHero(float px)
    {
        // The hero gets 100000 hit points, so even the bomb's four blasts, 4 * 3 * 87 = 1044,
        // leave him standing.
        GPlayer* h = makeHero(Actor::Guanyu, px, kLaneY);
        setHeroStat(PlayerInfo::getInstance()->playerDefence, 1, 30);
        h->hp = 100000.0f;
        return h;
    }
};

TEST_F(GWeaponTest, EnemyProjectileDamageFollowsLevelAndSubLevel)
{
    struct Case {
        int level;
        int subLevel;
        int defence;
        int damage;
    };
    // The divisor is defence + 10, and the arithmetic is integer: 5 * 700 = 3500, and 3500 / 40 =
    // 87, dropping the .5. With defence 0 the divisor is 10.
    const Case cases[] = {
        {3, 1, 30, 87},   // 5 * 700 / 40
        {3, 10, 30, 200}, // 5 * (700 + 9 * 1000 / 10) / 40
        {1, 1, 30, 1},    // 75 / 40
        {7, 10, 0, 5 * (15000 + 9 * 15000 / 10) / 10},
        {0, 0, 30, 1},                                          // before any battle: read as level 1, sub-level 1
        {7, 10, 2147483647, 0},                                 // defence + 10 past the int range
        {7, 10, -2147483647 - 1, 5 * (15000 + 9 * 15000 / 10)}, // a divisor below 1 counts as 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(CombatRules::enemyProjectileDamage(c.level, c.subLevel, c.defence), c.damage)
            << "level " << c.level << "-" << c.subLevel;
}

// The same hero takes both arrows. Its hit meter is cleared before each one, so the 3 measured is
// one arrow's share. advance returning false means the arrow is spent.
TEST_F(GWeaponTest, EnemyArrowHurtsTheHeroByTheSubLevelAndIsSpent)
{
    struct Case {
        int subLevel;
        float damage;
    };
    const Case cases[] = {{1, 87}, {10, 200}};
    GPlayer* hero = defendingHero(200.0f);
    ASSERT_EQ(PlayerInfo::getInstance()->getDefence(0), 30);
    for (const Case& c : cases) {
        // Only the sub-level changes between the cases; the level stays the one the fixture
        // loaded.
        GameLayer::currentSubLevel = c.subLevel;
        GWeapon* arrow = makeWeapon(kActorArrow, 0, 300.0f, kLaneY, true);
        arrow->setPlayer(hero);
        // A negative result means the action has no step with attack boxes to aim with.
        ASSERT_GE(showFirstAttackStep(arrow, 0), 0);
        ASSERT_TRUE(aimAt(arrow, hero));
        const float hp = hero->hp;
        hero->hitMeter = 0.0f;
        EXPECT_FALSE(arrow->advance()) << "sub-level " << c.subLevel;
        EXPECT_FLOAT_EQ(hp - hero->hp, c.damage);
        EXPECT_FLOAT_EQ(hero->hitMeter, 3.0f);
        EXPECT_EQ(hero->action, HeroAction::Hurt);
        EXPECT_FALSE(hero->flipX); // faces the arrow flying left at it
    }
}

// Level 1, sub-level 1 gives a base of 75 / 40 = 1, and the hammer's half again, 3 / 2 in
// integers, leaves it at 1.
TEST_F(GWeaponTest, HammerHitsForHalfAgainAndIsSpent)
{
    GameLayer::currentLevel = 1;
    GameLayer::currentSubLevel = 1;
    GPlayer* hero = defendingHero(200.0f);
    GWeapon* hammer = makeWeapon(kActorHammer, 1, 300.0f, kLaneY, true);
    hammer->setPlayer(hero);
    ASSERT_GE(showFirstAttackStep(hammer, 1), 0);
    ASSERT_TRUE(aimAt(hammer, hero));
    const float hp = hero->hp;
    EXPECT_FALSE(hammer->advance());
    EXPECT_FLOAT_EQ(hp - hero->hp, 1.0f); // 75 / 40 = 1, times 3 / 2 = 1
    EXPECT_FLOAT_EQ(hero->hitMeter, 3.0f);
}

// A bomb set to hit everyone is placed in reach of both the hero and an enemy at once. Each of the
// four advances is a blast, and the bomb outlasts them all. The hero loses three arrows' worth, 3
// * 87, per blast and gains 30 on the hit meter each time (4 * 30 = 120). The enemy loses 10 and
// gains 42 stagger per blast.
TEST_F(GWeaponTest, BombBlastsOnEveryTickOfOverlap)
{
    GPlayer* hero = defendingHero(200.0f);
    GEnemy* bystander = makeEnemy(Actor::Chachabin, 200.0f, kLaneY);
    GWeapon* bomb = makeWeapon(kActorBomb, 0, 300.0f, kLaneY, true, Cast::All);
    bomb->setPlayer(hero);
    bomb->setEnemies(enemies);
    ASSERT_GE(showFirstAttackStep(bomb, 0), 0);
    ASSERT_TRUE(aimAt(bomb, hero));
    ASSERT_TRUE(bringIntoReach(bomb, bystander));
    const float hp = hero->hp;
    const float enemyHp = bystander->hp;
    for (int t = 0; t < 4; ++t) {
        // Each advance is given a new tick number, so every advance counts as a separate blast.
        bomb->tick = t;
        EXPECT_TRUE(bomb->advance()) << "tick " << t;
    }
    EXPECT_FLOAT_EQ(hp - hero->hp, 4.0f * 3.0f * 87.0f);
    EXPECT_FLOAT_EQ(hero->hitMeter, 120.0f);
    EXPECT_GT(hero->hurtTicks, 0);
    EXPECT_FLOAT_EQ(enemyHp - bystander->hp, 40.0f);
    EXPECT_FLOAT_EQ(bystander->stagger, 4 * 42.0f);
    EXPECT_EQ(bystander->action, EnemyAction::Hurt);
}

TEST_F(GWeaponTest, ProjectileIsSpentAtTheEndOfItsFlight)
{
    struct Case {
        int type;
        int action;
        int lastStep;
        float distance; // flown by then, at 5 ticks a step
    };
    const Case cases[] = {
        {kActorArrow, 0, 12, 6 * 5 * 5.0f},  {kActorArrow, 1, 10, 6 * 5 * 6.0f}, {kActorArrow, 2, 14, 5 * 5 * 4.0f},
        {kActorArrow, 3, 10, 6 * 5 * 5.0f},  {kActorBomb, 0, 37, 7 * 5 * 4.0f},  {kActorHammer, 0, 9, 6 * 5 * 5.0f},
        {kActorHammer, 1, 12, 6 * 5 * 5.0f},
    };
    for (bool facingLeft : {false, true}) {
        for (const Case& c : cases) {
            // Nothing to hit: aimed at nobody, high above the lane.
            GWeapon* w = makeWeapon(c.type, c.action, 100.0f, 300.0f, facingLeft);
            // The 400-call cap ends the loop even if a projectile never ends. At 5 ticks a step,
            // the last step is reached after lastStep * 5 advances, and the PPActor::update
            // between advances is what moves the animation on.
            int calls = 0;
            while (w->advance() && calls < 400) {
                w->PPActor::update();
                ++calls;
            }
            SCOPED_TRACE(testing::Message() << "type " << c.type << " action " << c.action);
            EXPECT_EQ(calls, c.lastStep * 5);
            EXPECT_EQ(w->step, c.lastStep);
            // The distance is mirrored by the facing: facing left, x ends the same distance below
            // its start of 100.
            EXPECT_FLOAT_EQ(w->x - 100.0f, facingLeft ? -c.distance : c.distance);
        }
    }
}

// An enemy arrow aimed straight at an enemy flies on: advance stays true and the enemy neither
// loses hit points nor leaves Idle.
TEST_F(GWeaponTest, EnemyArrowNeverHitsEnemiesOrBoxes)
{
    GPlayer* hero = defendingHero(100.0f);
    GEnemy* e = makeEnemy(Actor::Chachabin, 300.0f, kLaneY);
    GWeapon* arrow = makeWeapon(kActorArrow, 0, 300.0f, kLaneY, true);
    arrow->setPlayer(hero);
    ASSERT_GE(showFirstAttackStep(arrow, 0), 0);
    ASSERT_TRUE(aimAt(arrow, e));
    const float hp = e->hp;
    EXPECT_TRUE(arrow->advance());
    EXPECT_FLOAT_EQ(e->hp, hp);
    EXPECT_EQ(e->action, EnemyAction::Idle);
}

// An archer at x 60 is given attack 10. His arrow uses action 3, faces right and is set to hit
// enemies only. It is handed the enemy list so it can look for targets there.
class HeroArrowTest : public GWeaponTest {
protected:
    void SetUp() override
    {
        GWeaponTest::SetUp();
        archer = makeHero(Actor::Huangzhong, 60.0f, kLaneY);
        setHeroStat(PlayerInfo::getInstance()->playerAttack, 4, 10);
        arrow = makeWeapon(kActorArrow, 3, 300.0f, kLaneY, false, Cast::Enemies);
        arrow->setPlayer(archer);
        arrow->setEnemies(enemies);
        ASSERT_GE(showFirstAttackStep(arrow, 3), 0);
    }

    // One update shows the intact step, so the box has boxes to aim at before the test aims at it.
    // The box is added to the background's box list, where the arrow finds boxes.
    GBox1* addBox(float px, float py)
    {
        GBox1* box = GBox1::create(GameLayer::animationForType(kActorBox), kActorBox, game);
        box->setPosition(px, py);
        box->setAction(GBox1::kActionIntact);
        box->PPActor::update();
        bg->boxes->addObject(box);
        return box;
    }

    GPlayer* archer = nullptr;
    GWeapon* arrow = nullptr;
};

TEST_F(HeroArrowTest, HeroArrowStrikesAnEnemyAndIsSpent)
{
    GEnemy* e = makeEnemy(Actor::Chachabin, 300.0f, kLaneY);
    ASSERT_TRUE(aimAt(arrow, e));
    ASSERT_EQ(PlayerInfo::getInstance()->getAttack(3), 10);
    const float hp = e->hp;
    const int score = archer->score;
    EXPECT_FALSE(arrow->advance());
    // e = 2 * 10^2 = 200: 7e..10e plus 100.
    EXPECT_GE(hp - e->hp, 1500.0f);
    EXPECT_LE(hp - e->hp, 2100.0f);
    EXPECT_FLOAT_EQ(e->stagger, 4.0f);
    EXPECT_EQ(e->action, EnemyAction::Hurt);
    EXPECT_EQ(archer->score, score + 3 * bg->level);
    EXPECT_NE(e->effect, nullptr);
}

// Attack 70000 at level 1 makes the blow as large as it can be. The score already sits at the int
// maximum and stays there instead of wrapping, and the label the blow adds last reads that
// maximum.
TEST_F(HeroArrowTest, HeroArrowOfAHugeAttackStrikesTheLargestBlow)
{
    PlayerInfo* info = PlayerInfo::getInstance();
    info->playerLevel[3] = 1;
    info->playerAttack[3] = 70000;
    GEnemy* e = makeEnemy(Actor::Chachabin, 300.0f, kLaneY);
    ASSERT_TRUE(aimAt(arrow, e));
    archer->score = 2147483647;
    EXPECT_FALSE(arrow->advance());
    auto* shown = dynamic_cast<CCLabelAtlas*>(game->getChildren()->lastObject());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(std::string(shown->getString()), "2147483647");
    EXPECT_EQ(archer->score, 2147483647);
}

TEST_F(HeroArrowTest, HeroArrowAndBombPassADyingEnemy)
{
    // An enemy whose hit points are gone is falling to its death; a hit would restart the fall.
    GEnemy* e = makeEnemy(Actor::Chachabin, 300.0f, kLaneY);
    e->hp = 0.0f;
    // A step of the fall whose body the arrow can reach.
    int fallStep = 0;
    // Tries the fall's steps 0 to 11 in turn and keeps the first one whose body the arrow can be
    // aimed at.
    for (; fallStep <= 11; ++fallStep) {
        showStep(e, EnemyAction::KnockDown, fallStep);
        if (aimAt(arrow, e))
            break;
    }
    ASSERT_LE(fallStep, 11) << "no step of the fall can be reached";
    const int score = archer->score;
    EXPECT_TRUE(arrow->advance()) << "the arrow flies on";
    EXPECT_EQ(e->action, EnemyAction::KnockDown);
    EXPECT_EQ(e->step, fallStep);
    EXPECT_FLOAT_EQ(e->hp, 0.0f);
    EXPECT_FLOAT_EQ(e->stagger, 0.0f);
    EXPECT_EQ(archer->score, score);

    // The bomb's advance result is not checked here. What matters is that the fallen enemy keeps
    // its step, takes no stagger and no hurt ticks, and that no hurt sound plays.
    GWeapon* bomb = makeWeapon(kActorBomb, 0, 300.0f, kLaneY, true, Cast::All);
    bomb->setPlayer(archer);
    bomb->setEnemies(enemies);
    ASSERT_GE(showFirstAttackStep(bomb, 0), 0);
    ASSERT_TRUE(aimAt(bomb, e));
    bomb->advance();
    EXPECT_EQ(e->action, EnemyAction::KnockDown);
    EXPECT_EQ(e->step, fallStep);
    EXPECT_FLOAT_EQ(e->stagger, 0.0f);
    EXPECT_EQ(e->hurtTicks, 0);
    EXPECT_EQ(countEffect("hurt1.mp3"), 0);
}

TEST_F(HeroArrowTest, HeroArrowNeverHitsAHero)
{
    GPlayer* partner = makeHero(Actor::Zhangfei, 300.0f, kLaneY, false);
    ASSERT_TRUE(aimAt(arrow, partner));
    const float hp = partner->hp;
    EXPECT_TRUE(arrow->advance());
    EXPECT_FLOAT_EQ(partner->hp, hp);
    EXPECT_EQ(partner->action, HeroAction::Stand);
}

TEST_F(HeroArrowTest, HeroArrowBreaksAnIntactBoxAndPassesABreakingOne)
{
    // The list is emptied first, so the arrow can meet only this box.
    bg->boxes->removeAllObjects();
    // The arrow flies above a box on its own line; it meets one standing a little behind it.
    GBox1* box = addBox(300.0f, kLaneY + 10.0f);
    // A box on its breaking step lets the arrow fly on. Shown intact again, the same box stops the
    // arrow, starts breaking and plays the break sound exactly once.
    showStep(box, GBox1::kActionBreaking, 0);
    ASSERT_TRUE(aimAt(arrow, box));
    EXPECT_TRUE(arrow->advance());

    showStep(box, GBox1::kActionIntact, 0);
    ASSERT_TRUE(aimAt(arrow, box));
    EXPECT_FALSE(arrow->advance());
    EXPECT_EQ(box->action, GBox1::kActionBreaking);
    EXPECT_EQ(countEffect("break.mp3"), 1);
}

} // namespace

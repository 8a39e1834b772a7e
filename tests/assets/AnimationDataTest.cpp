#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "ActorCatalog.h"
#include "AnimationFile.h"
#include "EngineFixture.h"
#include "Manifest.h"

namespace {

// The animation files of every type, phone and tablet, read once for the whole suite.
class AnimationDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        for (int type = 1; type <= kActorTypeCount; ++type) {
            const std::string& name = assetgen::animationNames()[type - 1];
            std::string error;
            AnimationFile phone, tablet;
            bool ok =
                phone.load(testResource(name + ".dat"), error) && tablet.load(testResource(name + "1.dat"), error);
            s_errors[type] = ok ? "" : name + ": " + error;
            s_phone[type] = phone;
            s_tablet[type] = tablet;
        }
    }
    static const AnimationFile& phone(int type) { return s_phone[type]; }
    static const AnimationFile& tablet(int type) { return s_tablet[type]; }
    static std::string error(int type) { return s_errors[type]; }

    static size_t steps(int type, int action)
    {
        const AnimationFile& f = phone(type);
        return action < static_cast<int>(f.actions.size()) ? f.actions[action].size() : 0;
    }
    static const AnimFrame& frameAt(int type, int action, int step)
    {
        const AnimationFile& f = phone(type);
        return f.frames.at(f.actions.at(action).at(step));
    }
    // Body boxes of a type standing idle, mirrored as for an actor facing left unless it faces right.
    static std::vector<AnimBox> standingBody(int type, bool facingRight = false)
    {
        std::vector<AnimBox> boxes = frameAt(type, EnemyAction::Idle, 0).body;
        if (!facingRight)
            for (AnimBox& b : boxes)
                b.x = -(b.x + b.w);
        return boxes;
    }
    // Whether some step of the action lands on a foe of the given type standing d points ahead,
    // facing the attacker or (facesAway) turned away from it.
    static bool reaches(int type, int action, int foe, float d, bool facesAway = false)
    {
        const std::vector<AnimBox> target = standingBody(foe, facesAway);
        for (int frame : phone(type).actions.at(action))
            if (boxesOverlap(phone(type).frames.at(frame).attack, 0, 0, target, d, 0))
                return true;
        return false;
    }
    static bool hasAttackBoxes(int type, int action)
    {
        for (int frame : phone(type).actions.at(action))
            if (!phone(type).frames.at(frame).attack.empty())
                return true;
        return false;
    }

private:
    static std::map<int, AnimationFile> s_phone, s_tablet;
    static std::map<int, std::string> s_errors;
};

std::map<int, AnimationFile> AnimationDataTest::s_phone, AnimationDataTest::s_tablet;
std::map<int, std::string> AnimationDataTest::s_errors;

} // namespace

TEST(AnimationFileReaderTest, ReadsTheFormatsWorkedExampleAndRejectsShortData)
{
    const std::vector<uint8_t> bytes = {0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x20, 0x00,
                                        0x01, 0x00, 0x01, 0x00, 0x00, 0xFF, 0xF0, 0xFF, 0xE0, 0x00, 0x00, 0x00, 0x00,
                                        0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00};
    AnimationFile f;
    std::string error;
    ASSERT_TRUE(f.parse(bytes, error)) << error;
    ASSERT_EQ(f.modules.size(), 1u);
    EXPECT_EQ(f.modules[0].w, 16);
    EXPECT_EQ(f.modules[0].h, 32);
    ASSERT_EQ(f.frames.size(), 1u);
    ASSERT_EQ(f.frames[0].parts.size(), 1u);
    EXPECT_EQ(f.frames[0].parts[0].dx, -16);
    EXPECT_EQ(f.frames[0].parts[0].dy, -32);
    ASSERT_EQ(f.actions.size(), 1u);
    EXPECT_EQ(f.actions[0], std::vector<int>{0});
    std::vector<uint8_t> shortBytes(bytes.begin(), bytes.end() - 3);
    EXPECT_FALSE(f.parse(shortBytes, error));
}

TEST_F(AnimationDataTest, EveryFileIsConsistentWithItsAtlasAndItsTabletTwin)
{
    for (int type = 1; type <= kActorTypeCount; ++type) {
        ASSERT_EQ(error(type), "");
        const AnimationFile& p = phone(type);
        const AnimationFile& t = tablet(type);
        const std::string& name = assetgen::animationNames()[type - 1];
        int aw = 0, ah = 0;
        ASSERT_TRUE(pngSize(testResource(name + "-hd.png"), aw, ah)) << name;
        // Every atlas stays one modest texture on a phone: at most 1024 × 1024 pixels.
        EXPECT_LE(aw, 1024) << name;
        EXPECT_LE(ah, 1024) << name;
        ASSERT_FALSE(p.actions.empty()) << name;
        for (const AnimBox& m : p.modules) {
            // Phone modules are in points: half the atlas pixels.
            EXPECT_TRUE(m.x >= 0 && m.y >= 0 && m.w > 0 && m.h > 0 && 2 * (m.x + m.w) <= aw && 2 * (m.y + m.h) <= ah)
                << name << " module outside the atlas";
        }
        for (const AnimFrame& fr : p.frames) {
            EXPECT_FALSE(fr.body.empty()) << name << ": a frame without body boxes";
            for (const AnimPart& part : fr.parts)
                EXPECT_TRUE(part.module >= 0 && part.module < static_cast<int>(p.modules.size())) << name;
        }
        for (const auto& action : p.actions) {
            EXPECT_FALSE(action.empty()) << name;
            for (int f : action)
                EXPECT_TRUE(f >= 0 && f < static_cast<int>(p.frames.size())) << name;
        }
        // The tablet file cuts the same atlas (pixels) and lays out at twice the phone's offsets.
        ASSERT_EQ(t.modules.size(), p.modules.size()) << name;
        ASSERT_EQ(t.frames.size(), p.frames.size()) << name;
        EXPECT_EQ(t.actions, p.actions) << name;
        for (size_t i = 0; i < p.modules.size(); ++i) {
            EXPECT_EQ(t.modules[i].x, 2 * p.modules[i].x);
            EXPECT_EQ(t.modules[i].w, 2 * p.modules[i].w);
            EXPECT_LE(t.modules[i].y + t.modules[i].h, ah);
        }
        for (size_t i = 0; i < p.frames.size(); ++i) {
            ASSERT_EQ(t.frames[i].parts.size(), p.frames[i].parts.size());
            for (size_t k = 0; k < p.frames[i].parts.size(); ++k)
                EXPECT_EQ(t.frames[i].parts[k].dx, 2 * p.frames[i].parts[k].dx);
            ASSERT_EQ(t.frames[i].attack.size(), p.frames[i].attack.size());
            for (size_t k = 0; k < p.frames[i].attack.size(); ++k)
                EXPECT_EQ(t.frames[i].attack[k].w, 2 * p.frames[i].attack[k].w);
        }
    }
}

TEST_F(AnimationDataTest, EveryActionHasTheCataloguesStepCount)
{
    for (int type = 1; type <= kActorTypeCount; ++type) {
        ASSERT_EQ(error(type), "");
        SCOPED_TRACE(kActorTypes[type - 1].name);
        ASSERT_EQ(static_cast<int>(phone(type).actions.size()), actorActionCount(type));
        for (int action = 0; action < actorActionCount(type); ++action)
            EXPECT_EQ(static_cast<int>(steps(type, action)), actorActionSteps(type, action)) << "action " << action;
    }
}

// The step numbers the battle times its events by, against the catalogue the animations follow.
TEST(ActorCatalogTest, StepCountsCoverTheStepsTheBattleTimesBy)
{
    for (int hero = kActorFirstHero; hero <= kActorLastHero; ++hero) {
        SCOPED_TRACE(kActorTypes[hero - 1].name);
        EXPECT_EQ(actorActionSteps(hero, HeroAction::Jump), 7);     // the jump's shadow follows 7 steps
        EXPECT_GE(actorActionSteps(hero, HeroAction::JumpKick), 7); // a kick starts at the jump's step
        EXPECT_EQ(actorLastStep(hero, HeroAction::KnockDown), 10);  // lies at step 10, where it gets up
        EXPECT_GE(actorActionSteps(hero, HeroAction::Skill1), 7);   // slides through steps 0 to 6
        EXPECT_GE(actorActionSteps(hero, HeroAction::Skill2), 7);   // slides through steps 4 to 6
    }
    // The archer looses its arrows at steps 4 (attack) and 4, 6, 9 (finisher).
    EXPECT_GE(actorActionSteps(Actor::Huangzhong, HeroAction::Attack), 5);
    EXPECT_GE(actorActionSteps(Actor::Huangzhong, HeroAction::Combo), 10);
    for (int enemy = kActorFirstEnemy; enemy <= kActorLastEnemy; ++enemy) {
        SCOPED_TRACE(kActorTypes[enemy - 1].name);
        // Gets up at 11, 16 (a boss) or 24 (renzhebin); taken away at death step 11; up from a throw at 15.
        EXPECT_EQ(actorLastStep(enemy, EnemyAction::KnockDown), enemy == Actor::Renzhebin ? 24 : 16);
        EXPECT_EQ(actorLastStep(enemy, EnemyAction::Death), 11);
        EXPECT_EQ(actorLastStep(enemy, EnemyAction::Thrown), 15);
    }
    // A flight ends at its last step: arrows at 12, 10, 14, 10; the bomb at 37; hammers at 9, 12.
    EXPECT_EQ(actorLastStep(kActorArrow, 0), 12);
    EXPECT_EQ(actorLastStep(kActorArrow, 1), 10);
    EXPECT_EQ(actorLastStep(kActorArrow, 2), 14);
    EXPECT_EQ(actorLastStep(kActorArrow, 3), 10);
    EXPECT_EQ(actorLastStep(kActorBomb, 0), 37);
    EXPECT_EQ(actorLastStep(kActorHammer, 0), 9);
    EXPECT_EQ(actorLastStep(kActorHammer, 1), 12);
    // Nothing outside the table.
    EXPECT_EQ(actorActionCount(0), 0);
    EXPECT_EQ(actorActionCount(kActorTypeCount + 1), 0);
    EXPECT_EQ(actorActionSteps(Actor::Guanyu, HeroAction::Count), 0);
    EXPECT_EQ(actorActionSteps(Actor::Shejianbin, EnemyAction::Attack3), 0); // two attacks only
    EXPECT_EQ(actorActionSteps(Actor::Xiahoudun, EnemyAction::Attack6), 7);
}

TEST_F(AnimationDataTest, HeroFramesHaveTheBoxesTheHeroCodeRelies)
{
    for (int type = kActorFirstHero; type <= kActorLastHero; ++type) {
        ASSERT_EQ(error(type), "");
        SCOPED_TRACE("hero type " + std::to_string(type));
        for (int step = 0; step < 7; ++step)
            EXPECT_FALSE(frameAt(type, HeroAction::JumpKick, step).attack.empty()) << "kick step " << step;
        // The knock-down lies flat from its third step: wider than tall.
        const AnimFrame& lying = frameAt(type, HeroAction::KnockDown, 10);
        ASSERT_FALSE(lying.body.empty());
        EXPECT_GT(lying.body[0].w, lying.body[0].h);
    }
}

TEST_F(AnimationDataTest, HeroBlowsReachEnemiesFortyToEightyPointsAhead)
{
    for (int hero = kActorFirstHero; hero <= kActorLastHero; ++hero) {
        ASSERT_EQ(error(hero), "");
        std::vector<int> blows = {HeroAction::Skill1, HeroAction::Skill2, HeroAction::JumpKick, HeroAction::Skill3};
        if (hero != Actor::Huangzhong)
            blows.insert(blows.end(), {HeroAction::Attack, HeroAction::Combo}); // the archer shoots these
        for (int enemy = kActorFirstEnemy; enemy <= kActorLastEnemy; ++enemy) {
            for (int action : blows) {
                EXPECT_TRUE(reaches(hero, action, enemy, 40))
                    << "hero " << hero << " action " << action << " vs " << enemy << " at 40";
                if (action != HeroAction::JumpKick) {
                    EXPECT_TRUE(reaches(hero, action, enemy, 80))
                        << "hero " << hero << " action " << action << " vs " << enemy << " at 80";
                }
            }
            EXPECT_TRUE(reaches(hero, HeroAction::GrabPunch, enemy, 50))
                << "hero " << hero << " grab punch vs " << enemy;
        }
    }
}

TEST(ActorCatalogTest, EnemyAttacksHaveTheStepsTheEnemyCodeTests)
{
    using namespace EnemyAction;
    using namespace Actor;
    // Attack actions each enemy type starts, with the least number of steps its behaviour needs.
    const std::map<int, std::map<int, int>> attacks = {
        {Shejianbin, {{Attack1, 7}, {Attack2, 1}}},
        {Chachabin, {{Attack1, 1}, {Attack2, 1}, {Attack3, 1}}},
        {Changqiangbin, {{Attack1, 1}, {Attack2, 1}, {Attack3, 1}}},
        {Renzhebin, {{Attack1, 1}, {Attack2, 1}, {Attack3, 1}, {Attack4, 1}, {Attack5, 1}}},
        {Pangzibin, {{Attack1, 1}, {Attack2, 1}, {Attack3, 1}, {Attack4, 1}, {Attack5, 8}}},
        {Feifei, {{Attack1, 1}, {Attack2, 6}, {Attack3, 7}, {Attack4, 1}, {Attack5, 1}}},
        {Xiahoujie, {{Attack1, 13}, {Attack2, 1}}},
        {Lidian, {{Attack1, 13}, {Attack2, 1}}},
        {Xiahoudun, {{Attack1, 1}, {Attack2, 1}, {Attack3, 1}, {Attack4, 13}, {Attack5, 1}, {Attack6, 6}}},
        {Xuzhu, {{Attack1, 12}, {Attack2, 13}, {Attack3, 4}, {Attack4, 1}}},
        {Meimei, {{Attack1, 1}, {Attack2, 1}, {Attack3, 1}, {Attack4, 1}}},
        {Meiya, {{Attack1, 1}, {Attack2, 1}, {Attack3, 1}, {Attack4, 1}}},
        {Meiling, {{Attack1, 1}, {Attack2, 1}, {Attack3, 1}, {Attack4, 1}}},
        {Yanming, {{Attack1, 1}, {Attack2, 9}}},
        {Chunyuqiong, {{Attack1, 1}, {Attack2, 1}}},
        {Caoren, {{Attack1, 1}, {Attack2, 4}, {Attack3, 1}, {Attack4, 1}}},
    };
    ASSERT_EQ(attacks.size(), static_cast<size_t>(kActorLastEnemy - kActorFirstEnemy + 1));
    for (const auto& [type, list] : attacks) {
        SCOPED_TRACE(kActorTypes[type - 1].name);
        for (int a : {Idle, Walk, Hurt, Held})
            EXPECT_GE(actorActionSteps(type, a), 1) << "action " << a;
        for (const auto& [action, least] : list)
            EXPECT_GE(actorActionSteps(type, action), least) << "action " << action;
    }
}

// An idle enemy aims D beside the hero and stops walking once the square of its distance to that
// aim is at most its walk band, so it stands and strikes anywhere up to D + sqrt(band) from the hero
// (closer than D it does not back off). Every blow must reach a hero standing still anywhere in
// that range, facing either way, and none may land two body widths beyond it.
TEST_F(AnimationDataTest, EnemyBlowsReachAStillHeroWhereverTheEnemyStopsToStrike)
{
    using namespace Actor;
    struct Stop {
        int type;
        float standoff;
        float walkBand;
    };
    const Stop stops[] = {
        {Shejianbin, 50, 4000}, {Chachabin, 60, 4000}, {Changqiangbin, 50, 3500}, {Renzhebin, 40, 2500},
        {Pangzibin, 50, 4000},  {Feifei, 80, 8000},    {Xiahoujie, 80, 7500},     {Lidian, 80, 7500},
        {Xiahoudun, 60, 5000},  {Xuzhu, 60, 7500},     {Meimei, 80, 8000},        {Meiya, 80, 8000},
        {Meiling, 80, 8000},    {Yanming, 80, 8000},   {Chunyuqiong, 80, 8000},   {Caoren, 80, 8000}};
    ASSERT_EQ(std::size(stops), static_cast<size_t>(kActorLastEnemy - kActorFirstEnemy + 1));
    for (const Stop& stop : stops) {
        const int type = stop.type;
        SCOPED_TRACE(kActorTypes[type - 1].name);
        ASSERT_EQ(error(type), "");
        const float farthest = stop.standoff + std::sqrt(stop.walkBand);
        int striking = 0;
        for (int action = EnemyAction::Attack1; action < static_cast<int>(phone(type).actions.size()); ++action) {
            if (!hasAttackBoxes(type, action))
                continue; // launches a projectile instead
            ++striking;
            for (int hero = kActorFirstHero; hero <= kActorLastHero; ++hero)
                for (bool heroFacesAway : {false, true}) {
                    for (float d = 10; d < farthest; d += 10)
                        EXPECT_TRUE(reaches(type, action, hero, d, heroFacesAway))
                            << "action " << action << " vs hero " << hero << " at " << d;
                    EXPECT_TRUE(reaches(type, action, hero, farthest, heroFacesAway))
                        << "action " << action << " vs hero " << hero << " at the farthest stop " << farthest;
                    EXPECT_FALSE(reaches(type, action, hero, farthest + 40, heroFacesAway))
                        << "action " << action << " vs hero " << hero << " at " << farthest + 40;
                }
        }
        EXPECT_GT(striking, 0) << "no blow";
    }
}

TEST_F(AnimationDataTest, ProjectilesShowFromTheirFlightAndHitWhileFlying)
{
    ASSERT_EQ(error(kActorArrow), "");
    // Arrows fly from steps 6, 4, 9 and 4 of their four flights.
    const int flying[] = {6, 4, 9, 4};
    for (int a = 0; a < actorActionCount(kActorArrow); ++a) {
        for (int s = 0; s < actorActionSteps(kActorArrow, a); ++s) {
            const AnimFrame& f = frameAt(kActorArrow, a, s);
            EXPECT_EQ(f.parts.empty(), s < flying[a]) << "arrow action " << a << " step " << s;
            if (s >= flying[a]) {
                EXPECT_FALSE(f.attack.empty()) << "arrow action " << a << " step " << s;
            }
        }
    }
    // Bomb: drawn in flight (5 to 11), then a blast on the ground with attack boxes.
    ASSERT_EQ(error(kActorBomb), "");
    for (int s = 5; s <= 11; ++s)
        EXPECT_FALSE(frameAt(kActorBomb, 0, s).parts.empty()) << "bomb step " << s;
    bool groundBlast = false;
    for (int s = 12; s < actorActionSteps(kActorBomb, 0); ++s)
        for (const AnimBox& b : frameAt(kActorBomb, 0, s).attack)
            groundBlast = groundBlast || b.y <= 0;
    EXPECT_TRUE(groundBlast);
    // Hammers fly from steps 3 and 6.
    ASSERT_EQ(error(kActorHammer), "");
    for (int s = 3; s < actorActionSteps(kActorHammer, 0); ++s)
        EXPECT_FALSE(frameAt(kActorHammer, 0, s).attack.empty()) << "hammer 0 step " << s;
    for (int s = 6; s < actorActionSteps(kActorHammer, 1); ++s)
        EXPECT_FALSE(frameAt(kActorHammer, 1, s).attack.empty()) << "hammer 1 step " << s;
}

TEST_F(AnimationDataTest, BoxBreaksAndShowsEachItem)
{
    ASSERT_EQ(error(kActorBox), "");
    ASSERT_EQ(static_cast<int>(phone(kActorBox).actions.size()), BoxAction::Count);
    EXPECT_GE(steps(kActorBox, BoxAction::Breaking), 6u); // bursts at step 5
    for (int action = BoxAction::Standing; action <= BoxAction::LastItem; ++action) {
        ASSERT_GE(steps(kActorBox, action), 1u) << "action " << action;
        EXPECT_FALSE(frameAt(kActorBox, action, 0).parts.empty()) << "action " << action;
    }
}

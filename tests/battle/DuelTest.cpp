// The main hero against each enemy type, one on one, on a real sub-level with the generated
// animations, tick by tick from a fixed seed until one side falls: the enemy comes and strikes
// through its frame boxes, the hero's blows land through his, the loser ends fallen, and nobody
// leaves the field. Set FT_DUEL_STRIPS=N to write every Nth tick of each duel (up to twelve
// frames, four to a row, at half size) into one PNG under the build's battle-renders directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ActorCatalog.h"
#include "Battlefield.h"
#include "GEnemy.h"
#include "GPlayer.h"
#include "GWeapon.h"
#include "GameBgLayer.h"
#include "GameHelpers.h"
#include "GameLayer.h"
#include "LevelTables.h"
#include "PlayerInfo.h"

using namespace cocos2d;

namespace {

// A duel that has not ended by then is a fault: someone stopped fighting.
constexpr int kTickCap = 12000;
// Ticks the fallen hero is watched after his fall.
constexpr int kHeroFallTicks = 60;

const LevelDef* const kLevels[] = {&kLevel1Def, &kLevel2Def, &kLevel3Def, &kLevel4Def,
                                   &kLevel5Def, &kLevel6Def, &kLevel7Def};

// The first sub-level whose waves bring this enemy type, where the duel is fought.
bool firstSubLevelWith(int type, int* level, int* subLevel)
{
    for (int l = 1; l <= 7; ++l) {
        const LevelDef& def = *kLevels[l - 1];
        for (std::size_t s = 0; s < def.subLevels.size(); ++s)
            for (const WaveDef& wave : def.subLevels[s].waves)
                for (const EnemySpawn& spawn : wave.spawns)
                    if (spawn.type == type) {
                        *level = l;
                        *subLevel = static_cast<int>(s) + 1;
                        return true;
                    }
    }
    return false;
}

// What one tick left behind, for the determinism check.
struct TickState {
    float heroX, heroY, heroHp;
    int heroAction, heroStep;
    float enemyX, enemyY, enemyHp;
    int enemyAction, enemyStep;
    unsigned projectiles;
    bool operator==(const TickState& o) const
    {
        return heroX == o.heroX && heroY == o.heroY && heroHp == o.heroHp && heroAction == o.heroAction &&
               heroStep == o.heroStep && enemyX == o.enemyX && enemyY == o.enemyY && enemyHp == o.enemyHp &&
               enemyAction == o.enemyAction && enemyStep == o.enemyStep && projectiles == o.projectiles;
    }
};

std::ostream& operator<<(std::ostream& os, const TickState& s)
{
    return os << "hero (" << s.heroX << ", " << s.heroY << ") hp " << s.heroHp << " action " << s.heroAction << "/"
              << s.heroStep << ", enemy (" << s.enemyX << ", " << s.enemyY << ") hp " << s.enemyHp << " action "
              << s.enemyAction << "/" << s.enemyStep << ", " << s.projectiles << " projectiles";
}

// What a duel came to.
struct DuelResult {
    int ticks = 0;
    bool enemyFell = false;
    bool heroFell = false;
    int enemyBlows = 0; // hero hit point losses with an enemy box or projectile on him
    int heroBlows = 0;  // enemy hit point losses with the hero's box on it
    std::vector<std::string> unexplainedHits;
    std::vector<std::string> strays; // a hero outside the walk areas, an enemy off the field
    float enemyApproach = 0;         // points the enemy walked or lunged towards the hero
    int longestOutside = 0;          // ticks in a row the enemy spent beyond the field's edges
    int heroEndAction = -1, enemyEndAction = -1, enemyEndStep = -1;
    std::vector<TickState> trace;
};

bool depthsClose(const PPActor* a, const PPActor* b, float band) { return std::fabs(a->y - b->y) < band; }

// Whether the attacker's boxes are on the target's body, the target facing as given (a blow turns
// its target round before it hurts it).
bool strikes(const PPActor* attacker, const PPActor* target, float band, bool targetFlip)
{
    return attacker->attackBoxCount > 0 && target->bodyBoxCount > 0 && depthsClose(attacker, target, band) &&
           hitBoxesOverlap(attacker->attackBoxes, attacker->flipX, target->bodyBoxes, targetFlip, attacker->x,
                           attacker->y, attacker->scale, target->x, target->y, target->scale);
}

// Frames per row of a strip.
constexpr int kStripColumns = 4;

// Pastes an RGBA frame, halved, into the strip's cell `slot` (rows of kStripColumns, left to right).
void pasteHalved(std::vector<uint8_t>& strip, int stripW, const std::vector<unsigned char>& frame, int fw, int fh,
                 int slot)
{
    const int hw = fw / 2, hh = fh / 2;
    const int left = slot % kStripColumns * hw, top = slot / kStripColumns * hh;
    for (int y = 0; y < hh; ++y)
        for (int x = 0; x < hw; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += frame[(static_cast<std::size_t>(2 * y + dy) * fw + 2 * x + dx) * 4 + c];
                strip[(static_cast<std::size_t>(top + y) * stripW + left + x) * 4 + c] = static_cast<uint8_t>(sum / 4);
            }
}

class DuelTest : public Battlefield {
protected:
    void SetUp() override
    {
        Battlefield::SetUp();
        PlayerInfo::resetForTests();
        // Hit-stops wait on the engine's clock; the fake one only counts them.
        CCTime::setFakeTime(1000, 0);
    }
    void TearDown() override
    {
        PlayerInfo::resetForTests();
        Battlefield::TearDown();
    }

    // The scripted player. First he waits where he stands (kWaitTicks), for the enemy to come for
    // him; then he walks into the enemy's lane and up to it, and holds back his blows until the
    // enemy has struck him once (or kProvokeTicks have passed); then he holds the attack button.
    // An enemy on the ground is left to get up (or die).
    static constexpr int kWaitTicks = 600;
    static constexpr int kProvokeTicks = 3000;
    enum class Plan { Wait, Provoke, Fight };
    static void pressControls(Plan plan, GPlayer* h, const GEnemy* e)
    {
        if (plan == Plan::Wait || e->action == EnemyAction::KnockDown || e->action == EnemyAction::Death ||
            e->action == EnemyAction::Thrown) {
            h->move(0.0f, 0.0f);
            return;
        }
        const float dx = e->x - h->x, dy = e->y - h->y;
        const bool facing = (dx >= 0) == !h->flipX;
        const float sx = std::fabs(dx) > 50.0f || !facing ? (dx > 0 ? 1.0f : -1.0f) : 0.0f;
        const float sy = std::fabs(dy) > 3.0f ? (dy > 0 ? 1.0f : -1.0f) : 0.0f;
        h->move(sx, sy);
        if (plan == Plan::Fight && sx == 0.0f && sy == 0.0f)
            h->attack();
    }

    DuelResult fight(int heroType, int enemyType, unsigned seedValue, const std::string& stripName = "")
    {
        DuelResult r;
        int level = 1, subLevel = 1;
        EXPECT_TRUE(firstSubLevelWith(enemyType, &level, &subLevel)) << "type " << enemyType << " is never released";
        loadSubLevel(level, subLevel);
        // The first wave's stretch is open to the camera; its enemies stay out of this duel.
        bg->nextWave();
        seed(seedValue);
        const float k = getScaleY();
        const int W = getWinWidth();
        // The last level is fought leftwards from its right end, where the set-up put the camera.
        const bool leftwards = bg->isReversed();
        GPlayer* h = addHero(heroType, leftwards ? W - 90 * k : 90 * k, 100 * k);
        h->setFlipX(leftwards);
        // Well out of reach, inside the field.
        GEnemy* e = addEnemy(enemyType, h->x + (leftwards ? -400.0f : 400.0f), 110 * k);
        e->setFlipX(!leftwards);
        // A hero trained for the fight: about thirty ordinary blows fell this enemy.
        const int stat =
            std::max(1, static_cast<int>(std::lround(std::sqrt(std::max(0.0, (e->hp / 30.0 - 100.0) / 17.0)))));
        PlayerInfo* info = PlayerInfo::getInstance();
        for (int32_t* field :
             {info->playerLevel, info->playerAttack, info->playerDouble, info->playerDefence, info->playerHp})
            field[heroType - 1] = stat;
        h->maxHp = h->hp = h->shownHp = static_cast<float>(stat * stat * 100 + 200);
        e->retain(); // watched after the field lets it go
        const float pad = getPadFactor();

        const char* stripEnv = std::getenv("FT_DUEL_STRIPS");
        const int every = stripEnv && !stripName.empty() ? std::max(1, std::atoi(stripEnv)) : 0;
        std::vector<std::vector<unsigned char>> frames;
        int fw = 0, fh = 0;

        bool enemyOnField = true;
        int heroFallTick = -1;
        int ticksOutside = 0;
        // Every hit point lost must come from the step of an actor whose boxes were on the loser
        // just before or just after that step.
        float heroHp = 0, enemyHp = 0;
        bool onHeroBefore = false, onEnemyBefore = false, heroFlip = false, enemyFlip = false;
        unsigned childrenBefore = 0;
        aroundStep = [&](PPActor* actor, bool after) {
            const float band = actor->type >= kActorArrow ? getWinHeight() / 20.0f : 16 * pad;
            const bool onHero = actor != h && (strikes(actor, h, band, h->flipX) || strikes(actor, h, band, heroFlip));
            const bool onEnemy =
                actor != e && (strikes(actor, e, band, e->flipX) || strikes(actor, e, band, enemyFlip));
            const unsigned children = game->getChildrenCount();
            if (!after) {
                childrenBefore = children;
                heroHp = h->hp;
                enemyHp = e->hp;
                heroFlip = h->flipX;
                enemyFlip = e->flipX;
                onHeroBefore = onHero;
                onEnemyBefore = onEnemy;
                return;
            }
            const std::string who =
                std::string(kActorTypes[actor->type - 1].name) + " at tick " + std::to_string(r.ticks + 1);
            if (h->hp < heroHp) {
                if (onHeroBefore || onHero)
                    ++r.enemyBlows;
                else
                    r.unexplainedHits.push_back("the hero lost hit points in the step of " + who +
                                                ", whose boxes were not on him");
            } else if (children > childrenBefore && (onHeroBefore || onHero)) {
                // A dodged blow landed too: it shows the miss sign instead of a number.
                CCSprite* sign = dynamic_cast<CCSprite*>(game->getChildren()->lastObject());
                const std::string path = sign && sign->getTexture() ? sign->getTexture()->getPath() : "";
                if (path.size() >= 8 && path.compare(path.size() - 8, 8, "miss.png") == 0)
                    ++r.enemyBlows;
            }
            if (e->hp < enemyHp) {
                if (onEnemyBefore || onEnemy)
                    ++r.heroBlows;
                else
                    r.unexplainedHits.push_back("the enemy lost hit points in the step of " + who +
                                                ", whose boxes were not on it");
            }
        };
        while (r.ticks < kTickCap) {
            const float enemyXBefore = e->x;
            if (heroFallTick < 0 && enemyOnField)
                pressControls(r.ticks < kWaitTicks                           ? Plan::Wait
                              : r.enemyBlows > 0 || r.ticks >= kProvokeTicks ? Plan::Fight
                                                                             : Plan::Provoke,
                              h, e);
            step(1);
            ++r.ticks;
            enemyOnField = enemies->containsObject(e);
            std::ostringstream at;
            at << "tick " << r.ticks;
            // Its own walking and lunging, not the slides of its falls and hurts.
            if (e->action == EnemyAction::Walk || e->action >= EnemyAction::Attack1)
                r.enemyApproach += std::max(0.0f, (e->x - enemyXBefore) * (h->x > enemyXBefore ? 1.0f : -1.0f));
            if (!bg->isInWalkArea(h->x + bg->cameraX, h->y + bg->cameraY))
                r.strays.push_back(at.str() + ": hero at (" + std::to_string(h->x) + ", " + std::to_string(h->y) + ")");
            // An enemy may run or be thrown past the edges, but it must come back to the fight.
            const bool outside = e->x < -30 * pad || e->x > W + 30 * pad;
            ticksOutside = enemyOnField && outside ? ticksOutside + 1 : 0;
            r.longestOutside = std::max(r.longestOutside, ticksOutside);
            if (enemyOnField && (e->y < 0 || e->y > getWinHeight()))
                r.strays.push_back(at.str() + ": enemy at (" + std::to_string(e->x) + ", " + std::to_string(e->y) +
                                   ")");
            r.trace.push_back(
                {h->x, h->y, h->hp, h->action, h->step, e->x, e->y, e->hp, e->action, e->step, projectiles->count()});

            if (every && r.ticks % every == 0 && frames.size() < 12)
                frames.push_back(renderFrame(dataDir() + "/frame.png", &fw, &fh));

            if (!enemyOnField) {
                r.enemyFell = true;
                break;
            }
            if (heroFallTick < 0 && h->shownHp <= 0)
                heroFallTick = r.ticks;
            if (heroFallTick >= 0 && r.ticks - heroFallTick >= kHeroFallTicks) {
                r.heroFell = true;
                break;
            }
        }
        r.heroEndAction = h->action;
        r.enemyEndAction = e->action;
        r.enemyEndStep = e->step;
        aroundStep = nullptr;
        e->release();

        if (every && !frames.empty() && fw > 0) {
            const int count = static_cast<int>(frames.size());
            const int stripW = fw / 2 * std::min(count, kStripColumns);
            const int stripH = fh / 2 * ((count + kStripColumns - 1) / kStripColumns);
            std::vector<uint8_t> strip(static_cast<std::size_t>(stripW) * stripH * 4, 0);
            for (std::size_t i = 0; i < frames.size(); ++i)
                if (frames[i].size() == static_cast<std::size_t>(fw) * fh * 4)
                    pasteHalved(strip, stripW, frames[i], fw, fh, static_cast<int>(i));
            std::filesystem::create_directories(FT_BATTLE_RENDER_DIR);
            CCImage image;
            EXPECT_TRUE(image.initWithRawData(strip.data(), stripW, stripH));
            const std::string path = std::string(FT_BATTLE_RENDER_DIR) + "/" + stripName + ".png";
            EXPECT_TRUE(image.saveToFile(path.c_str())) << path;
        }
        return r;
    }
};

class DuelEachEnemyTest : public DuelTest, public ::testing::WithParamInterface<int> {};

TEST_P(DuelEachEnemyTest, OneFallsAfterBlowsThroughTheFrameBoxes)
{
    const int enemyType = GetParam();
    // Each of the five heroes takes its turn.
    const int heroType = kActorFirstHero + (enemyType - kActorFirstEnemy) % 5;
    const std::string name =
        std::string("duel-") + kActorTypes[heroType - 1].name + "-" + kActorTypes[enemyType - 1].name;
    const DuelResult r = fight(heroType, enemyType, kDefaultSeed, name);
    SCOPED_TRACE(name + " after " + std::to_string(r.ticks) + " ticks");

    ASSERT_TRUE(r.enemyFell || r.heroFell) << "nobody fell within " << kTickCap << " ticks";
    EXPECT_GT(r.enemyApproach, 60.0f) << "the enemy never came for the hero";
    EXPECT_GT(r.enemyBlows, 0) << "the enemy never landed a blow";
    EXPECT_GT(r.heroBlows, 0) << "the hero never landed a blow";
    EXPECT_TRUE(r.unexplainedHits.empty()) << ::testing::PrintToString(r.unexplainedHits);
    EXPECT_TRUE(r.strays.empty()) << r.strays.size() << " strays, first " << r.strays.front();
    EXPECT_LT(r.longestOutside, 1200) << "the enemy stayed off the field";
    if (r.enemyFell) {
        // Taken off the field when its death has played.
        EXPECT_EQ(r.enemyEndAction, EnemyAction::Death);
        EXPECT_EQ(r.enemyEndStep, actorLastStep(enemyType, EnemyAction::Death));
    } else {
        EXPECT_EQ(r.heroEndAction, HeroAction::KnockDown);
    }
    std::printf("%s: %s fell after %d ticks; enemy blows %d, hero blows %d, longest off the field %d ticks\n",
                name.c_str(), r.enemyFell ? "the enemy" : "the hero", r.ticks, r.enemyBlows, r.heroBlows,
                r.longestOutside);
}

INSTANTIATE_TEST_SUITE_P(AllEnemies, DuelEachEnemyTest,
                         ::testing::Range(static_cast<int>(kActorFirstEnemy), static_cast<int>(kActorLastEnemy) + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kActorTypes[info.param - 1].name);
                         });

TEST_F(DuelTest, SameSeedAndInputsReplayTickForTick)
{
    const DuelResult first = fight(Actor::Zhangfei, Actor::Pangzibin, 777);
    ASSERT_GT(first.trace.size(), 100u);
    // A fresh battlefield, the same seed and the same presses.
    TearDown();
    SetUp();
    const DuelResult second = fight(Actor::Zhangfei, Actor::Pangzibin, 777);
    ASSERT_EQ(first.trace.size(), second.trace.size());
    for (std::size_t i = 0; i < first.trace.size(); ++i)
        ASSERT_EQ(first.trace[i], second.trace[i]) << "tick " << i + 1;
}

} // namespace

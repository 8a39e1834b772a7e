#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AnimationFile.h"
#include "Manifest.h"

namespace {

std::string resource(const std::string& name) { return std::string(FT_TEST_RESOURCES_DIR) + "/" + name; }

// The animation files of every type, phone and tablet, read once for the whole suite.
class AnimationDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (int type = 1; type <= 25; ++type) {
            const std::string& name = assetgen::animationNames()[type - 1];
            std::string error;
            AnimationFile phone, tablet;
            bool ok = phone.load(resource(name + ".dat"), error) && tablet.load(resource(name + "1.dat"), error);
            s_errors[type] = ok ? "" : name + ": " + error;
            s_phone[type] = phone;
            s_tablet[type] = tablet;
        }
    }
    static const AnimationFile& phone(int type) { return s_phone[type]; }
    static const AnimationFile& tablet(int type) { return s_tablet[type]; }
    static std::string error(int type) { return s_errors[type]; }

    static size_t steps(int type, int action) {
        const AnimationFile& f = phone(type);
        return action < static_cast<int>(f.actions.size()) ? f.actions[action].size() : 0;
    }
    static const AnimFrame& frameAt(int type, int action, int step) {
        const AnimationFile& f = phone(type);
        return f.frames.at(f.actions.at(action).at(step));
    }
    // Body boxes of a type standing idle, mirrored as for an actor facing left.
    static std::vector<AnimBox> facingLeftBody(int type) {
        std::vector<AnimBox> boxes = frameAt(type, 0, 0).body;
        for (AnimBox& b : boxes) b.x = -(b.x + b.w);
        return boxes;
    }
    // Whether some step of the action lands on a foe of the given type standing d points ahead.
    static bool reaches(int type, int action, int foe, float d) {
        const std::vector<AnimBox> target = facingLeftBody(foe);
        for (int frame : phone(type).actions.at(action))
            if (boxesOverlap(phone(type).frames.at(frame).attack, 0, 0, target, d, 0)) return true;
        return false;
    }
    static bool hasAttackBoxes(int type, int action) {
        for (int frame : phone(type).actions.at(action))
            if (!phone(type).frames.at(frame).attack.empty()) return true;
        return false;
    }

private:
    static std::map<int, AnimationFile> s_phone, s_tablet;
    static std::map<int, std::string> s_errors;
};

std::map<int, AnimationFile> AnimationDataTest::s_phone, AnimationDataTest::s_tablet;
std::map<int, std::string> AnimationDataTest::s_errors;

} // namespace

TEST(AnimationFileReaderTest, ReadsTheFormatsWorkedExampleAndRejectsShortData) {
    const std::vector<uint8_t> bytes = {0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x20,
                                        0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0xFF, 0xF0, 0xFF, 0xE0, 0x00, 0x00,
                                        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00};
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

TEST_F(AnimationDataTest, EveryFileIsConsistentWithItsAtlasAndItsTabletTwin) {
    for (int type = 1; type <= 25; ++type) {
        ASSERT_EQ(error(type), "");
        const AnimationFile& p = phone(type);
        const AnimationFile& t = tablet(type);
        const std::string& name = assetgen::animationNames()[type - 1];
        int aw = 0, ah = 0;
        ASSERT_TRUE(pngSize(resource(name + "-hd.png"), aw, ah)) << name;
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
            for (int f : action) EXPECT_TRUE(f >= 0 && f < static_cast<int>(p.frames.size())) << name;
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
            for (size_t k = 0; k < p.frames[i].parts.size(); ++k) EXPECT_EQ(t.frames[i].parts[k].dx, 2 * p.frames[i].parts[k].dx);
            ASSERT_EQ(t.frames[i].attack.size(), p.frames[i].attack.size());
            for (size_t k = 0; k < p.frames[i].attack.size(); ++k) EXPECT_EQ(t.frames[i].attack[k].w, 2 * p.frames[i].attack[k].w);
        }
    }
}

TEST_F(AnimationDataTest, HeroActionsHaveTheStepsTheHeroCodeRelies) {
    for (int type = 1; type <= 5; ++type) {
        ASSERT_EQ(error(type), "");
        SCOPED_TRACE("hero type " + std::to_string(type));
        ASSERT_GE(phone(type).actions.size(), 18u);
        EXPECT_EQ(steps(type, 9), 7u);    // the jump's shadow follows 7 steps
        EXPECT_GE(steps(type, 10), 7u);   // a kick starts at the jump's current step
        EXPECT_EQ(steps(type, 13), 11u);  // lies at step 10, where the hero gets up
        EXPECT_GE(steps(type, 7), 7u);    // skill 1 slides through steps 0 to 6
        EXPECT_GE(steps(type, 8), 7u);    // skill 2 slides through steps 4 to 6
        for (int step = 0; step < 7; ++step) EXPECT_FALSE(frameAt(type, 10, step).attack.empty()) << "kick step " << step;
        // The knock-down lies flat from its third step: wider than tall.
        const AnimFrame& lying = frameAt(type, 13, 10);
        ASSERT_FALSE(lying.body.empty());
        EXPECT_GT(lying.body[0].w, lying.body[0].h);
    }
    // The archer looses its arrows at steps 4 (attack) and 4, 6, 9 (finisher).
    EXPECT_GE(steps(4, 2), 5u);
    EXPECT_GE(steps(4, 3), 10u);
}

TEST_F(AnimationDataTest, HeroBlowsReachEnemiesFortyToEightyPointsAhead) {
    for (int hero = 1; hero <= 5; ++hero) {
        ASSERT_EQ(error(hero), "");
        std::vector<int> blows = {7, 8, 10, 17};
        if (hero != 4) blows.insert(blows.end(), {2, 3});  // the archer's attack and finisher shoot
        for (int enemy = 6; enemy <= 21; ++enemy) {
            for (int action : blows) {
                EXPECT_TRUE(reaches(hero, action, enemy, 40)) << "hero " << hero << " action " << action << " vs " << enemy << " at 40";
                if (action != 10) {
                    EXPECT_TRUE(reaches(hero, action, enemy, 80)) << "hero " << hero << " action " << action << " vs " << enemy << " at 80";
                }
            }
            EXPECT_TRUE(reaches(hero, 5, enemy, 50)) << "hero " << hero << " grab punch vs " << enemy;
        }
    }
}

TEST_F(AnimationDataTest, EnemyActionsHaveTheStepsTheEnemyCodeTests) {
    // Attack actions each enemy type starts, with the least number of steps its behaviour needs.
    const std::map<int, std::map<int, size_t>> attacks = {
        {6, {{7, 7}, {8, 1}}},
        {7, {{7, 1}, {8, 1}, {9, 1}}},
        {8, {{7, 1}, {8, 1}, {9, 1}}},
        {9, {{7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}}},
        {10, {{7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 8}}},
        {11, {{7, 1}, {8, 6}, {9, 7}, {10, 1}, {11, 1}}},
        {12, {{7, 13}, {8, 1}}},
        {13, {{7, 13}, {8, 1}}},
        {14, {{7, 1}, {8, 1}, {9, 1}, {10, 13}, {11, 1}, {12, 6}}},
        {15, {{7, 12}, {8, 13}, {9, 4}, {10, 1}}},
        {16, {{7, 1}, {8, 1}, {9, 1}, {10, 1}}},
        {17, {{7, 1}, {8, 1}, {9, 1}, {10, 1}}},
        {18, {{7, 1}, {8, 1}, {9, 1}, {10, 1}}},
        {19, {{7, 1}, {8, 9}}},
        {20, {{7, 1}, {8, 1}}},
        {21, {{7, 1}, {8, 4}, {9, 1}, {10, 1}}},
    };
    for (const auto& [type, list] : attacks) {
        ASSERT_EQ(error(type), "");
        SCOPED_TRACE("enemy type " + std::to_string(type));
        EXPECT_GE(steps(type, 3), type == 9 ? 25u : 17u);  // gets up at 11, 16 (boss) or 24 (type 9)
        EXPECT_GE(steps(type, 4), 12u);                    // taken away at step 11
        EXPECT_GE(steps(type, 6), 16u);                    // gets up at step 15
        for (int a : {0, 1, 2, 5}) EXPECT_GE(steps(type, a), 1u) << "action " << a;
        for (const auto& [action, least] : list) EXPECT_GE(steps(type, action), least) << "action " << action;
    }
}

TEST_F(AnimationDataTest, EnemyBlowsReachTheHeroFromTheirStandoffDistance) {
    const std::map<int, float> standoff = {{6, 50}, {7, 60}, {8, 50}, {9, 40}, {10, 50}, {11, 80}, {12, 80}, {13, 80},
                                           {14, 60}, {15, 60}, {16, 80}, {17, 80}, {18, 80}, {19, 80}, {20, 80}, {21, 80}};
    for (const auto& [type, d] : standoff) {
        ASSERT_EQ(error(type), "");
        int striking = 0;
        for (int action = 7; action < static_cast<int>(phone(type).actions.size()); ++action) {
            if (!hasAttackBoxes(type, action)) continue;  // launches a projectile instead
            ++striking;
            for (int hero = 1; hero <= 5; ++hero)
                EXPECT_TRUE(reaches(type, action, hero, d)) << "enemy " << type << " action " << action << " vs hero " << hero;
        }
        EXPECT_GT(striking, 0) << "enemy " << type << " has no blow";
    }
}

TEST_F(AnimationDataTest, ProjectilesShowFromTheirFlightAndHitWhileFlying) {
    ASSERT_EQ(error(22), "");
    // Arrows: 13, 11, 15 and 11 steps, flying from steps 6, 4, 9 and 4.
    const size_t arrowSteps[] = {13, 11, 15, 11};
    const int flying[] = {6, 4, 9, 4};
    for (int a = 0; a < 4; ++a) {
        ASSERT_EQ(steps(22, a), arrowSteps[a]);
        for (int s = 0; s < static_cast<int>(arrowSteps[a]); ++s) {
            const AnimFrame& f = frameAt(22, a, s);
            EXPECT_EQ(f.parts.empty(), s < flying[a]) << "arrow action " << a << " step " << s;
            if (s >= flying[a]) {
                EXPECT_FALSE(f.attack.empty()) << "arrow action " << a << " step " << s;
            }
        }
    }
    // Bomb: 38 steps, drawn in flight (5 to 11), then a blast on the ground with attack boxes.
    ASSERT_EQ(error(23), "");
    ASSERT_EQ(steps(23, 0), 38u);
    for (int s = 5; s <= 11; ++s) EXPECT_FALSE(frameAt(23, 0, s).parts.empty()) << "bomb step " << s;
    bool groundBlast = false;
    for (int s = 12; s < 38; ++s)
        for (const AnimBox& b : frameAt(23, 0, s).attack) groundBlast = groundBlast || b.y <= 0;
    EXPECT_TRUE(groundBlast);
    // Hammers: 10 and 13 steps, flying from 3 and 6.
    ASSERT_EQ(error(24), "");
    ASSERT_EQ(steps(24, 0), 10u);
    ASSERT_EQ(steps(24, 1), 13u);
    for (int s = 3; s < 10; ++s) EXPECT_FALSE(frameAt(24, 0, s).attack.empty()) << "hammer 0 step " << s;
    for (int s = 6; s < 13; ++s) EXPECT_FALSE(frameAt(24, 1, s).attack.empty()) << "hammer 1 step " << s;
}

TEST_F(AnimationDataTest, BoxBreaksAndShowsEachItem) {
    ASSERT_EQ(error(25), "");
    ASSERT_GE(phone(25).actions.size(), 9u);
    EXPECT_GE(steps(25, 1), 6u);  // bursts at step 5
    for (int item = 0; item <= 8; ++item) {
        ASSERT_GE(steps(25, item), 1u) << "action " << item;
        EXPECT_FALSE(frameAt(25, item, 0).parts.empty()) << "action " << item;
    }
}

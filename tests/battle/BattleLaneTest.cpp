// The depth lane on both layouts: blows and projectiles share a 16-point lane on the phone; on the
// tablet a projectile reaches 38.4 points deep against a blow's 32.
#include <gtest/gtest.h>

#include "BattleLane.h"
#include "BattleTestSupport.h"

namespace {

class BattleLaneTest : public BattleFixture {};

TEST_F(BattleLaneTest, BlowsAndProjectilesReachTheirBoundAndNoFurther)
{
    enum Reach { Blow, Projectile };
    struct Case {
        bool tablet;
        Reach reach;
        float depthDifference;
        bool inLane;
    };
    // A depth difference equal to the bound is outside; 38.4 has no exact float, so that bound is
    // probed just inside and just outside only.
    const Case cases[] = {
        {false, Blow, 15.99f, true},       {false, Blow, 16.0f, false},       {false, Blow, 16.01f, false},
        {false, Projectile, 15.99f, true}, {false, Projectile, 16.0f, false}, {false, Projectile, 16.01f, false},
        {true, Blow, 31.99f, true},        {true, Blow, 32.0f, false},        {true, Blow, 32.01f, false},
        {true, Projectile, 32.01f, true},  {true, Projectile, 38.39f, true},  {true, Projectile, 38.41f, false},
    };
    for (const Case& c : cases) {
        if (c.tablet)
            useTablet();
        else
            usePhone();
        // Depths as actors stand on the field, one above the other and the other way round.
        const float depth = 60.0f;
        for (const float other : {depth + c.depthDifference, depth - c.depthDifference}) {
            const bool inLane = c.reach == Blow
                                    ? BattleLane::sameLane(depth, other, BattleLane::handReachSquared())
                                    : BattleLane::sameLane(depth, other, BattleLane::projectileReachSquared());
            EXPECT_EQ(inLane, c.inLane) << (c.tablet ? "tablet " : "phone ")
                                        << (c.reach == Blow ? "blow " : "projectile ") << "at " << c.depthDifference
                                        << " points, other depth " << other;
        }
    }
}

} // namespace

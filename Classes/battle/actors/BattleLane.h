#pragma once
#include "GameHelpers.h"

// Depth lanes: a blow, a grab, a pick-up, a thrown body or a projectile reaches only what stands
// in its lane, that is within the lane's half-width of its own depth. The bounds are kept squared,
// exactly as they are decided, so the test is one comparison.
namespace BattleLane {

// Hand to hand (blows, grabs, pick-ups, thrown bodies): 16 points on the phone, 32 on the tablet.
// Decided in single precision, as hand-to-hand hits always have been: at a depth under 16 points
// the float difference can round onto the bound where the exact one stays inside it.
inline float handReachSquared()
{
    const float pad = getPadFactor();
    return 256.0f * pad * pad;
}

// Projectiles measure their lane by the window instead: a twentieth of its height. On the phone
// (320 points high) that is the hand's 16 points; on the tablet (768) it is 38.4 against the
// hand's 32, so arrows, bombs and hammers there reach a little deeper than blows. That is how the
// tablet's battles have always played; unifying the two would change them.
inline double projectileReachSquared()
{
    const double h = getWinHeight();
    return h * h / 400.0;
}

// Whether two depths lie in one lane of the given squared half-width, in the precision of the bound.
template <typename Real>
inline bool sameLane(float depthA, float depthB, Real reachSquared)
{
    const Real dy = static_cast<Real>(depthA) - static_cast<Real>(depthB);
    return dy * dy < reachSquared;
}

} // namespace BattleLane

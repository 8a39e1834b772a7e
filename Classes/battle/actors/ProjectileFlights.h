#pragma once
#include <limits>
#include "ActorCatalog.h"

// How fast each projectile flies, by step of its flight: still while it is drawn or thrown, then
// flying. One row per type and action; steps outside every row do not move it.
struct ProjectileFlight final {
    ActorType type;
    int action;
    int firstStep; // the flying steps, both included
    int lastStep;
    double speed; // points per tick, before the screen scale

    static constexpr int kToEnd = std::numeric_limits<int>::max();
};

inline constexpr ProjectileFlight kProjectileFlights[] = {
    {kActorArrow, 0, 6, ProjectileFlight::kToEnd, 5.0},
    {kActorArrow, 1, 4, ProjectileFlight::kToEnd, 6.0},
    {kActorArrow, 2, 9, ProjectileFlight::kToEnd, 4.0},
    {kActorArrow, 3, 4, ProjectileFlight::kToEnd, 5.0},
    {kActorBomb, 0, 5, 11, 4.0},
    {kActorHammer, 0, 3, ProjectileFlight::kToEnd, 5.0},
    {kActorHammer, 1, 6, ProjectileFlight::kToEnd, 5.0},
};

// Distance per tick of the type's action at this step; 0 while it does not fly.
template <int N>
constexpr double flightSpeedIn(const ProjectileFlight (&table)[N], int type, int action, int step)
{
    for (const ProjectileFlight& row : table)
        if (row.type == type && row.action == action && step >= row.firstStep && step <= row.lastStep)
            return row.speed;
    return 0.0;
}

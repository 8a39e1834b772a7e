#pragma once
#include <limits>
#include "ActorCatalog.h"

// What some steps of an actor's actions do besides drawing: a fall or a throw carries the body
// backwards, some lunges and skills carry it forwards, some heavy blows end their run-up or shake
// the screen. One row per type, action and event; the actor walks its table every tick.

enum class FrameEffect {
    Slide,        // moves the body by amount x pad per tick, backwards from its facing
    StopVelocity, // ends the velocity its action started with
    Shake,        // shakes the screen for amount ticks
};

struct FrameEvent final {
    FrameEffect effect;
    ActorType type; // kAnyType: every type of its kind
    int action;
    int firstStep; // the steps it holds on, both included
    int lastStep;
    float amount;

    bool holds(int actorType, int actorAction, int actorStep) const
    {
        return (type == kAnyType || type == actorType) && action == actorAction && actorStep >= firstStep &&
               actorStep <= lastStep;
    }

    static constexpr ActorType kAnyType = 0;
    static constexpr int kFromStart = std::numeric_limits<int>::min();
    static constexpr int kToEnd = std::numeric_limits<int>::max();
};

// A view of a frame-event table, so tests can give an actor a table of their own.
struct FrameEventTable final {
    const FrameEvent* rows;
    int count;
};

template <int N>
constexpr FrameEventTable frameEventTableOf(const FrameEvent (&rows)[N])
{
    return {rows, N};
}

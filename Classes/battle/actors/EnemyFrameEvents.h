#pragma once
#include <limits>
#include "ActorCatalog.h"

// What some steps of an enemy's actions do besides drawing: a fall or a throw carries the body
// backwards, some lunges carry it forwards, some heavy blows end their run-up or shake the screen.
// One row per type, action and event; the enemy walks the table every tick.

enum class EnemyFrameEffect {
    Slide,        // moves the body by amount x pad per tick, backwards from its facing
    StopVelocity, // ends the velocity its action started with
    Shake,        // shakes the screen for amount ticks
};

struct EnemyFrameEvent final {
    EnemyFrameEffect effect;
    ActorType type; // kAnyEnemy: every enemy type
    int action;
    int firstStep; // the steps it holds on, both included
    int lastStep;
    float amount;

    bool holds(int actorType, int actorAction, int actorStep) const
    {
        return (type == kAnyEnemy || type == actorType) && action == actorAction && actorStep >= firstStep &&
               actorStep <= lastStep;
    }

    static constexpr ActorType kAnyEnemy = 0;
    static constexpr int kFromStart = std::numeric_limits<int>::min();
    static constexpr int kToEnd = std::numeric_limits<int>::max();
};

// A view of a frame-event table, so tests can give an enemy a table of their own.
struct EnemyFrameEventTable final {
    const EnemyFrameEvent* rows;
    int count;
};

inline constexpr EnemyFrameEvent kEnemyFrameEvents[] = {
    // Slides. A fall slides through its first 5 steps (the long fall of type 9 through 7).
    {EnemyFrameEffect::Slide, EnemyFrameEvent::kAnyEnemy, EnemyAction::KnockDown, EnemyFrameEvent::kFromStart, 4, 4.0f},
    {EnemyFrameEffect::Slide, Actor::Renzhebin, EnemyAction::KnockDown, 5, 6, 4.0f},
    {EnemyFrameEffect::Slide, Actor::Caoren, EnemyAction::Attack2, 3, EnemyFrameEvent::kToEnd, -3.0f},
    {EnemyFrameEffect::Slide, Actor::Yanming, EnemyAction::Attack2, 1, 8, -3.0f},
    {EnemyFrameEffect::Slide, EnemyFrameEvent::kAnyEnemy, EnemyAction::Thrown, 1, 5, 7.0f},
    // Lunges that stop before their action ends.
    {EnemyFrameEffect::StopVelocity, Actor::Xiahoudun, EnemyAction::Attack4, 12, EnemyFrameEvent::kToEnd, 0.0f},
    {EnemyFrameEffect::StopVelocity, Actor::Xiahoujie, EnemyAction::Attack1, 12, EnemyFrameEvent::kToEnd, 0.0f},
    {EnemyFrameEffect::StopVelocity, Actor::Lidian, EnemyAction::Attack1, 12, EnemyFrameEvent::kToEnd, 0.0f},
    {EnemyFrameEffect::StopVelocity, Actor::Xuzhu, EnemyAction::Attack1, 11, EnemyFrameEvent::kToEnd, 0.0f},
    {EnemyFrameEffect::StopVelocity, Actor::Xuzhu, EnemyAction::Attack2, 12, EnemyFrameEvent::kToEnd, 0.0f},
    // Screen shakes.
    {EnemyFrameEffect::Shake, Actor::Xiahoudun, EnemyAction::Attack4, 11, 11, 10.0f},
    {EnemyFrameEffect::Shake, Actor::Xuzhu, EnemyAction::Attack1, 10, 10, 10.0f},
    {EnemyFrameEffect::Shake, Actor::Xuzhu, EnemyAction::Attack3, 3, 3, 10.0f},
    {EnemyFrameEffect::Shake, Actor::Pangzibin, EnemyAction::Attack5, 7, 7, 5.0f},
};

inline constexpr EnemyFrameEventTable kEnemyFrameEventTable = {
    kEnemyFrameEvents, static_cast<int>(sizeof kEnemyFrameEvents / sizeof kEnemyFrameEvents[0])};

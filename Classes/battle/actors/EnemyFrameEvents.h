#pragma once
#include "FrameEvents.h"

// The enemies' slides, stops and shakes; every enemy walks this one table.

inline constexpr FrameEvent kEnemyFrameEvents[] = {
    // Slides. A fall slides through its first 5 steps (the long fall of type 9 through 7).
    {FrameEffect::Slide, FrameEvent::kAnyType, EnemyAction::KnockDown, FrameEvent::kFromStart, 4, 4.0f},
    {FrameEffect::Slide, Actor::Renzhebin, EnemyAction::KnockDown, 5, 6, 4.0f},
    {FrameEffect::Slide, Actor::Caoren, EnemyAction::Attack2, 3, FrameEvent::kToEnd, -3.0f},
    {FrameEffect::Slide, Actor::Yanming, EnemyAction::Attack2, 1, 8, -3.0f},
    {FrameEffect::Slide, FrameEvent::kAnyType, EnemyAction::Thrown, 1, 5, 7.0f},
    // Lunges that stop before their action ends.
    {FrameEffect::StopVelocity, Actor::Xiahoudun, EnemyAction::Attack4, 12, FrameEvent::kToEnd, 0.0f},
    {FrameEffect::StopVelocity, Actor::Xiahoujie, EnemyAction::Attack1, 12, FrameEvent::kToEnd, 0.0f},
    {FrameEffect::StopVelocity, Actor::Lidian, EnemyAction::Attack1, 12, FrameEvent::kToEnd, 0.0f},
    {FrameEffect::StopVelocity, Actor::Xuzhu, EnemyAction::Attack1, 11, FrameEvent::kToEnd, 0.0f},
    {FrameEffect::StopVelocity, Actor::Xuzhu, EnemyAction::Attack2, 12, FrameEvent::kToEnd, 0.0f},
    // Screen shakes.
    {FrameEffect::Shake, Actor::Xiahoudun, EnemyAction::Attack4, 11, 11, 10.0f},
    {FrameEffect::Shake, Actor::Xuzhu, EnemyAction::Attack1, 10, 10, 10.0f},
    {FrameEffect::Shake, Actor::Xuzhu, EnemyAction::Attack3, 3, 3, 10.0f},
    {FrameEffect::Shake, Actor::Pangzibin, EnemyAction::Attack5, 7, 7, 5.0f},
};

inline constexpr FrameEventTable kEnemyFrameEventTable = frameEventTableOf(kEnemyFrameEvents);

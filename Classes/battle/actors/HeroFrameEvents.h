#pragma once
#include "FrameEvents.h"

// The heroes' slides and shakes: skills carry the hero forwards (a negative slide), a fall carries
// it backwards. The hero moves through the camera and the walk area as it walks.
inline constexpr FrameEvent kHeroFrameEvents[] = {
    {FrameEffect::Slide, FrameEvent::kAnyType, HeroAction::Skill2, 4, 6, -4.0f},
    {FrameEffect::Slide, Actor::Zhaoyun, HeroAction::Skill2, 0, 3, -4.0f},
    {FrameEffect::Slide, FrameEvent::kAnyType, HeroAction::Skill1, 0, 6, -3.0f},
    {FrameEffect::Slide, FrameEvent::kAnyType, HeroAction::KnockDown, 0, 2, 4.0f},
    {FrameEffect::Shake, Actor::Guanyu, HeroAction::Skill1, 6, 6, 6.0f},
};

inline constexpr FrameEventTable kHeroFrameEventTable = frameEventTableOf(kHeroFrameEvents);

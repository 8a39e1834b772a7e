#pragma once
#include "ActorAnimation.h"
#include "Figure.h"

namespace assetgen {

// The animation content of the 25 actor types: how each one looks, the pictures of its actions,
// how many steps each action has and where its body and attack boxes lie.
class ActorScripts final {
public:
    // Type 1..25 in the order of the animation names.
    static ActorSpec build(int type);
    // The look of a hero or enemy type (1..21), also used for portraits and menu pictures.
    static const CharacterStyle& style(int type);
    // Standoff distance of an enemy type (points) from which its blows must land.
    static int standoff(int type);
};

} // namespace assetgen

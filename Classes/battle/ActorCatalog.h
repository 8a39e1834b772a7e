#pragma once

// The one list of actor actions that the game, the resource generator and the tests share: the
// numbers are the animation's action indices, so they never change.

// Actions every hero animation provides.
namespace HeroAction {
enum : int {
    Stand = 0,
    Walk = 1,
    Attack = 2,
    Combo = 3,      // the combo finisher
    GrabHold = 4,
    GrabPunch = 5,
    Throw = 6,
    Skill1 = 7,
    Skill2 = 8,
    Jump = 9,
    JumpKick = 10,
    Hurt = 11,
    KnockDown = 13, // getting up from step 10 on
    Victory = 15,
    PickUp = 16,
    Skill3 = 17,
};
} // namespace HeroAction

// Actions every enemy animation provides; 7 to 12 are the type's own attacks.
namespace EnemyAction {
enum : int {
    Idle = 0,
    Walk = 1,
    Hurt = 2,
    KnockDown = 3,
    Death = 4,
    Held = 5,
    Thrown = 6,
    Attack1 = 7,
    Attack2 = 8,
    Attack3 = 9,
    Attack4 = 10,
    Attack5 = 11,
    Attack6 = 12,
};
} // namespace EnemyAction

#pragma once

// The reward of the rate-for-reward buttons, the same wherever the player is offered them.
namespace RateReward {

// Ingots a rating gives.
constexpr int kIngots = 10;

// Marks the game rated, gives the ingots and saves them with the flag in one write, then opens the
// store page. The reward and the flag come first: a page that fails to open still leaves them
// given.
void give();

} // namespace RateReward

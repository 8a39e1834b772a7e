#pragma once

// The reward of the rate-for-reward buttons, the same wherever the player is offered them.
namespace RateReward {

// Ingots a rating gives.
constexpr int kIngots = 10;

// Marks the game rated, gives the ingots, then opens the store page. The reward and the flag come
// first: a page that fails to open still leaves them given. Nothing is saved here; the ingots reach
// the store with the next save.
void give();

} // namespace RateReward

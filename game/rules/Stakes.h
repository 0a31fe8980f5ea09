// The game's amounts: what the program plays with and what its rules text
// tells the player, from this one place.
#pragma once

namespace MyGame {

constexpr int StartingChips = 50000;
constexpr int Ante = 1500;
constexpr int DealRoundPrize = 500;
constexpr int FinalRoundPrize = 4000;
constexpr int BetUnit = 500;
// The bet slider's positions: a bet is one to this many bet units.
constexpr int BetSteps = 8;

} // namespace MyGame

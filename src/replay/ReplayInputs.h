#pragma once
// The eight inputs a replay holds, in one table read both ways: a replay's
// bits become held keys when it is played, and the game's input becomes bits
// and hold counts when a run is recorded.

#include <array>
#include <cstdint>

#include "replay/ReplayFile.h"

class Key;

// Holds down the program's keys for one frame's input (ReplayKey bits).
void HoldKeys(std::uint8_t input);
// Gives `key` the hold counts the replay began with.
void HoldBefore(Key& key, const Replay& replay);

// How long each input has been held, in bit order: keyboard and pad merged,
// Escape from the keyboard alone, as the game pauses on it.
std::array<int, 8> HoldCountsOf(Key& key);
// The inputs held this frame, as ReplayKey bits.
std::uint8_t InputOf(Key& key);

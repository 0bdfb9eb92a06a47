#pragma once
// Checksums and trace lines of the running program's state, so that a replay
// can tell the first frame where a run departs from the recorded one.

#include <cstdint>
#include <ostream>

#include "replay/LoopHook.h"

// Replays carry a checksum of the state after every 300th frame.
constexpr int kDigestInterval = 300;

// FNV-1a over the exact bits of what moves: the UFO, the frame's result and the
// remaining time, every enemy, every moving block, and the scene and menu.
std::uint32_t DigestState(const LoopState& state);

// One frame of the plain-text trace (see the README's "Replays").
void WriteTraceFrame(std::ostream& out, int frame, const LoopState& state);

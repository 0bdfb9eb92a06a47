#pragma once
// Puts the whole process back to the state of a fresh start in the deterministic
// mode: the platform (clock, random numbers, handles, input) and every static of
// the game. Anything that plays several runs in one process starts each with it.

#include <cstdint>

#include "platform/PlatformMode.h"

// `mode` is the deterministic one for headless runs, the watch mode to show a run in the window.
void StartFreshRun(std::uint32_t seed, PlatformMode mode = PlatformMode::Deterministic);

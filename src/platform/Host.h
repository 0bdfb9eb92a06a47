// Platform layer: host.
#pragma once
// What differs between a desktop process and a browser page: who drives the
// frames, whether a wait may block, and where the player's files must be kept.
// The desktop versions live in Host.cpp, the browser's in web/WebHost.cpp.

#include <chrono>
#include <functional>

namespace platform::host {

// Calls `step` once a frame until it returns false, then `finish` once. The
// desktop loops here and returns; the browser calls `step` from its animation
// frames at 60 steps a second and returns at once.
void RunFrames(std::function<bool()> step, std::function<void()> finish);

// The frame pacer's sleep. The browser paces by its animation frames, so there
// it returns at once.
void SleepUntil(std::chrono::steady_clock::time_point wake);

// Whether the wait for a lost focus may block until the focus is back; when it
// may not, RunFrames asks WaitingForFocus before each step instead.
bool FocusWaitBlocks();

// After a file of the player's folder was replaced: the browser copies the
// folder into its lasting store and shows "write error" if that fails.
void KeepPlayerFiles();

}  // namespace platform::host

namespace platform {

// True while the game waits for the focus, taking the waiting events meanwhile.
bool WaitingForFocus();

}  // namespace platform

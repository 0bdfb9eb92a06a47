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

// After the file at `path` of the player's folder was replaced: the browser
// copies it into its lasting store and shows "write error" if that fails.
void KeepPlayerFiles(const char* path);

// Two games may share the player's folder (two processes, or two pages on one
// browser store). Every read, merge and replacement of one of its files holds
// the folder's write lock from LockPlayerFiles to UnlockPlayerFiles, so no game
// writes content that misses another's last write. LockPlayerFiles waits a
// quarter of a second at most: false when another game holds the lock that
// long (the caller writes nothing now and may try again); true when it has the
// lock, and also when there is no lock to be had (a folder that keeps none),
// since refusing every write then would lose more. Calls do not nest (the
// facade's PlayerFilesLock sees to that).
bool LockPlayerFiles();
void UnlockPlayerFiles();
// Marks this game as running on the player's folder until it ends; false when
// another game already runs there.
bool ClaimPlayerFolder();

}  // namespace platform::host

namespace platform {

// True while the game waits for the focus, taking the waiting events meanwhile.
bool WaitingForFocus();

}  // namespace platform

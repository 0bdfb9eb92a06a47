#pragma once
// `lumivane --replay FILE`: plays a replay in the window at 60 frames per
// second with music and sound, its clock, random numbers and input all taken
// from the replay, in a scratch folder so the player's own files stay as they
// are. Escape or closing the window stops it.

#include <functional>
#include <string>

#include "platform/PlatformMode.h"

// Called after each frame played, with the frame's number (for tests).
using WatchedFrame = std::function<void(int frame)>;

// Returns the exit code: 0 when the replay was played to its last frame or
// stopped, 1 when the program could not start or the run went out of step
// with the replay's checksums (said on screen), 2 when the file cannot be read.
int WatchReplay(const std::string& path, const std::string& dataDir,
                PlatformMode mode = PlatformMode::Watch, const WatchedFrame& afterFrame = {});

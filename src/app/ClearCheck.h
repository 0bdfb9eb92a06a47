#pragma once
// Plays a replay of a clear headless, at full speed, in a scratch folder: the
// game runs `lumivane --check-clear FILE` in a child to learn whether a kept
// best run still clears as it says (the stage or the game may have changed).

#include <string>

#include "replay/GhostPath.h"
#include "replay/ReplayFile.h"

// The frame at which the replay clears when that is the frame it expects and
// every checksum on the way agrees; 0 otherwise.
// With a `ghost`, also the way its UFO took.
int CheckClear(const Replay& replay, const std::string& dataDir, GhostPath* ghost = nullptr);

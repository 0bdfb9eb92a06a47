/*
 * Plays one replay file through the whole program, one Step per frame, after its stage data has
 * been compared and a folder prepared. The result is 2 when the replay is refused, 1 when the run
 * cannot be set up and 0 once the loop has ended.
 */
#include "replay/ReplayWatch.h"

#include <cstdio>

#include "app/Appli.h"
#include "replay/FreshRun.h"
#include "replay/ReplayDriver.h"
#include "replay/ReplayFile.h"
#include "replay/RunFolder.h"

int WatchReplay(const std::string& path, const std::string& dataDir, PlatformMode mode,
                const WatchedFrame& afterFrame) {
  Replay replay;
  std::string error;
  if (!LoadReplay(path, replay, error)) {
    std::fprintf(stderr, "lumivane: %s: %s\n", path.c_str(), error.c_str());
    return 2;
  }
  if (const int stage = StageDataDiffers(replay, dataDir)) {
    std::fprintf(stderr, "lumivane: %s: %s\n", path.c_str(), OtherStageDataMessage(stage).c_str());
    return 2;
  }
  // Declared before appli and driver, so it is destroyed after both.
  RunFolder scratch(dataDir, replay.slot, replay.clearedStages, replay.settings);
  if (!scratch.Ok()) {
    std::fprintf(stderr, "lumivane: cannot prepare a folder to play %s in\n", path.c_str());
    return 1;
  }
  StartFreshRun(replay.seed, mode);
  Appli appli;
  ReplayDriver driver(replay);
  if (!driver.Start(appli)) return 1;
  for (int frame = 1; frame <= driver.LastFrame(); ++frame) {
    const int step = driver.Step(appli, frame);
    // Runs before the break, so the callback also gets the frame that ends the run.
    if (afterFrame) afterFrame(frame);
    if (step != Appli::kRunning) break;
  }
  return 0;
}

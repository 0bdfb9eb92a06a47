#include "app/ReplayWatch.h"

#include <cstdio>

#include "app/Appli.h"
#include "app/FreshRun.h"
#include "platform/Platform.h"
#include "replay/ReplayDriver.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayMark.h"
#include "replay/RunFolder.h"
#include "replay/StateDigest.h"

namespace {

constexpr int kOutOfStepShownMs = 5000;

// The run no longer matches the replay's checksum at `frame`: from here on its
// input would steer another game, so the watcher is told and the replay stops.
bool OutOfStep(const Replay& replay, Appli& appli, int frame) {
  if (frame % kDigestInterval != 0) return false;
  const ReplayCheck* check = FindCheck(replay, frame);
  return check != nullptr && check->sum != DigestState(appli.State());
}

// One more frame, with nothing held, shows the message over the game; it stays
// in the window a few seconds.
void ShowOutOfStep(Appli& appli, int frame) {
  printfDx("replay out of step at frame %d\n", frame);  // on stderr too
  HoldKeys(0);
  if (appli.Step() == Appli::kRunning) HoldShownFrame(kOutOfStepShownMs);
}

}  // namespace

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
  RunFolder scratch(dataDir, replay.slot, replay.clearedStages, replay.settings);
  if (!scratch.Ok()) {
    std::fprintf(stderr, "lumivane: cannot prepare a folder to play %s in\n", path.c_str());
    return 1;
  }
  StartFreshRun(replay.seed, mode);
  Appli appli;
  ReplayDriver driver(replay);
  if (!appli.StartReplay(driver)) return 1;
  SetGamePace(replay.pace);  // an assisted run is shown at the pace it was played at
  // In the window the run says it is a replay, and a clear plays out its banner.
  ReplayMark mark;
  const bool window = mode == PlatformMode::Watch;
  if (window) appli.SetReplayMark(&mark);
  int last = driver.LastFrame();
  for (int frame = 1; frame <= last; ++frame) {
    const int step = appli.Step();
    if (afterFrame) afterFrame(frame);
    if (step != Appli::kRunning) break;
    if (OutOfStep(replay, appli, frame)) {
      ShowOutOfStep(appli, frame);
      return 1;
    }
    if (window && frame == driver.LastFrame() && mark.ClearFrame() > 0) last = frame + ReplayMark::kAfterClear;
  }
  return 0;
}

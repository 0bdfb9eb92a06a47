/*
 * Replays a recorded clear through a real Appli and accepts it only if the clear comes on the
 * recorded frame. The replay and its stage data are checked first, then a scratch folder and fresh
 * state are set up, then the run is stepped while its digests are compared.
 */
#include "app/ClearCheck.h"

#include "replay/ReplayFile.h"

#include "app/Appli.h"
#include "app/FreshRun.h"
#include "game/Game.h"
#include "platform/deterministic/Deterministic.h"
#include "replay/ReplayDriver.h"
#include "replay/RunFolder.h"
#include "replay/StateDigest.h"

namespace {

// Passes when the replay holds no checksum for this frame, so a gap in the list is no mismatch.
bool ChecksumAgrees(const Replay& replay, const Appli& appli, int frame) {
  if (frame % kDigestInterval != 0) return true;
  for (const ReplayCheck& check : replay.checks) {
    if (check.frame == frame) return check.sum == DigestState(appli.State());
  }
  return true;
}

}  // namespace

int CheckClear(const Replay& replay, const std::string& dataDir, GhostPath* ghost) {
  if (replay.outcome != Replay::Outcome::Cleared || replay.start != Replay::Start::Stage) return 0;
  if (StageDataDiffers(replay, dataDir) != 0) return 0;
  // Declared before the Appli, so it is destroyed only after the Appli is gone.
  RunFolder scratch(dataDir, replay.slot, replay.clearedStages, replay.settings);
  if (!scratch.Ok()) return 0;
  StartFreshRun(replay.seed);
  det::SetRecording(false);
  Appli appli;
  ReplayDriver driver(replay);
  if (!appli.StartReplay(driver)) return 0;
  for (int frame = 1; frame <= replay.outcomeFrame; ++frame) {
    if (appli.Step() != Appli::kRunning || !ChecksumAgrees(replay, appli, frame)) return 0;
    const Game* game = appli.GetGame();
    if (ghost != nullptr && game != nullptr && game->GetStageNumber() == replay.stage) ghost->Note(*game);
    // The first clear settles it: with an outcomeFrame of 900, a clear at frame 850 gives 0.
    if (game != nullptr && game->GetResult() == 1) return frame == replay.outcomeFrame ? frame : 0;
  }
  return 0;
}

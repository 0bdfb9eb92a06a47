/*
 * Plays one kept run in a scratch folder, with BestRunWatch owning the replay, its driver and the
 * folder. After Begin, each frame takes Feed, DrawMarks and FrameDone in that order, until
 * FrameDone returns false. End then undoes what Begin set up.
 */
#include "replay/BestRunWatch.h"

#include "game/Game.h"
#include "platform/RunScript.h"
#include "replay/RunFolder.h"

BestRunWatch::BestRunWatch() = default;

BestRunWatch::~BestRunWatch() { End(); }

bool BestRunWatch::Begin(const std::string& path, const std::string& dataDir) {
  std::string error;
  if (!LoadReplay(path, replay, error) || replay.start != Replay::Start::Stage) return false;
  folder = std::make_unique<RunFolder>(dataDir, replay.slot, replay.clearedStages, replay.settings);
  if (!folder->Ok()) {
    folder.reset();
    return false;
  }
  runscript::BeginWatching(replay.seed);
  // The driver keeps a reference to this member, so `replay` must stay in place while the driver
  // lives.
  driver = std::make_unique<ReplayDriver>(replay);
  driver->FeedFirstClock();
  frame = 0;
  clearFrame = 0;
  return true;
}

void BestRunWatch::Feed() {
  if (driver) driver->Feed(frame + 1);
}

void BestRunWatch::DrawMarks(const Game* game) { mark.Draw(game); }

bool BestRunWatch::FrameDone(const Game* game) {
  frame += 1;
  if (clearFrame == 0 && game != nullptr && game->GetResult() == 1) clearFrame = frame;
  if (runscript::WatchStopRequested()) return false;
  // A clear at frame 300 ends the watch at 300 + kAfterClear, even if the replay has more input.
  const int last = (clearFrame > 0 ? clearFrame : driver->LastFrame()) + ReplayMark::kAfterClear;
  return frame < last;
}

void BestRunWatch::End() {
  // The folder exists only after a successful Begin, so a second End does nothing.
  if (!folder) return;
  runscript::EndWatching();
  driver.reset();
  folder.reset();  // back in the player's folder
}

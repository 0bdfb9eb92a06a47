#include "replay/BestRunWatch.h"

#include "game/Game.h"
#include "platform/RunScript.h"
#include "replay/RunFolder.h"

namespace {

// The mark and the time sit in the play area's top left corner: the strip
// below it carries the song and, on some stages, the hint of a key.
constexpr int kMarkX = 66;
constexpr int kMarkY = 106;
constexpr int kTimeX = 224;
constexpr int kTimeY = 113;

}  // namespace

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
  driver = std::make_unique<ReplayDriver>(replay);
  driver->FeedFirstClock();
  frame = 0;
  clearFrame = 0;
  return true;
}

void BestRunWatch::Feed() {
  if (driver) driver->Feed(frame + 1);
}

void BestRunWatch::DrawMarks(const Game* game) {
  marks.DrawReplayMark(kMarkX, kMarkY);
  const bool cleared = clearFrame > 0 || (game != nullptr && game->GetResult() == 1);
  marks.DrawTime(kTimeX, kTimeY, cleared && clearFrame > 0 ? clearFrame : frame + 1);
}

bool BestRunWatch::FrameDone(const Game* game) {
  frame += 1;
  if (clearFrame == 0 && game != nullptr && game->GetResult() == 1) clearFrame = frame;
  if (runscript::WatchStopRequested()) return false;
  const int last = clearFrame > 0 ? clearFrame + kAfterClear : driver->LastFrame() + kAfterClear;
  return frame < last;
}

void BestRunWatch::End() {
  if (!folder) return;
  runscript::EndWatching();
  driver.reset();
  folder.reset();  // back in the player's folder
}

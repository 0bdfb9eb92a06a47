/*
 * Keeps one entry per stage and moves it from None through Waiting and Checking to Clears or
 * Fails. Refresh reads the files and queues the stages worth checking, Poll works through that
 * queue one check at a time, and ClearFrame gives out a time only for an entry in Clears. The
 * stamp stored in an entry tells whether its verdict still belongs to the file on disk.
 */
#include "replay/BestRuns.h"

#include <utility>

#include "replay/BestRunPath.h"
#include "replay/ReplayFile.h"

namespace {

// The game keeps no attempt longer than an hour; a longer "best" is not checked.
constexpr int kLongestRun = 60 * 60 * 60;

}  // namespace

BestRuns::BestRuns(std::string replayFolder, const std::string& dataDir, bool assistedRuns)
    : BestRuns(
          std::move(replayFolder),
          [dataDir](const std::string& path) {
            return platform::StartThisProgram({"--data", dataDir, "--check-clear", path});
          },
          [](int id) { return platform::ChildExitCode(id); }, assistedRuns) {}

BestRuns::BestRuns(std::string replayFolder, StartCheck startCheck, Finished finishedCheck, bool assistedRuns)
    : folder(std::move(replayFolder)),
      assisted(assistedRuns),
      start(std::move(startCheck)),
      finished(std::move(finishedCheck)) {}

std::string BestRuns::PathOf(int stage) const {
  return BestRunPath(folder, stage, assisted);
}

void BestRuns::Refresh() {
  for (int stage = 1; stage <= geo::kStageCount; ++stage) Look(stage);
}

void BestRuns::Look(int stage) {
  Entry& entry = At(stage);
  const platform::FileStamp stamp = platform::StampOf(PathOf(stage));
  // None never counts as settled, so a stage without a file is looked at again on each Refresh.
  if (stamp == entry.stamp && entry.state != State::None) return;
  if (entry.state == State::Checking) return;  // its result is taken with the stamp it had
  entry = Entry{stamp, State::None, 0};
  if (!stamp.exists) return;
  Replay replay;
  std::string error;
  if (!LoadReplay(PathOf(stage), replay, error) || replay.outcome != Replay::Outcome::Cleared ||
      replay.start != Replay::Start::Stage || replay.stage != stage || replay.outcomeFrame > kLongestRun ||
      replay.Assisted() != assisted) {  // an assisted run never shows as a normal best, nor the other way
    entry.state = State::Fails;
    return;
  }
  entry.frames = replay.outcomeFrame;
  entry.state = State::Waiting;
  waiting.push_back(stage);
}

void BestRuns::Poll() {
  if (running >= 0) {
    const int code = finished(running);
    if (code < 0) return;
    Entry& entry = At(runningStage);
    // The verdict must be stored before Look is called below, as Look returns at once for an entry
    // in Checking.
    entry.state = code == 0 ? State::Clears : State::Fails;
    running = -1;
    // Changed while it was checked: look again.
    if (!(platform::StampOf(PathOf(runningStage)) == entry.stamp)) Look(runningStage);
  }
  // A check that cannot be started marks its stage as Fails, and the loop tries the next one in
  // the same call.
  while (running < 0 && !waiting.empty()) {
    const int stage = waiting.front();
    waiting.pop_front();
    Entry& entry = At(stage);
    // A file that changes while it waits is queued twice, and NoteKept can settle a queued stage;
    // such leftovers are dropped here.
    if (entry.state != State::Waiting) continue;
    running = start(PathOf(stage));
    runningStage = stage;
    entry.state = running >= 0 ? State::Checking : State::Fails;
  }
}

int BestRuns::ClearFrame(int stage) const {
  if (stage < 1 || stage > geo::kStageCount) return 0;
  const Entry& entry = entries[static_cast<std::size_t>(stage - 1)];
  return entry.state == State::Clears ? entry.frames : 0;
}

void BestRuns::NoteKept(int stage, int frames) {
  if (stage < 1 || stage > geo::kStageCount) return;
  Entry& entry = At(stage);
  if (entry.state == State::Checking) return;  // the check under way settles it
  // No check is queued: the run was just played to its clear, so its time counts at once.
  entry = Entry{platform::StampOf(PathOf(stage)), State::Clears, frames};
}

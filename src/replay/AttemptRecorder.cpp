#include "replay/AttemptRecorder.h"

#include <array>
#include <cstdio>
#include <utility>

#include "app/Key.h"
#include "app/Scene.h"
#include "game/Game.h"
#include "game/SaveFile.h"
#include "platform/files/OutsideFile.h"
#include "platform/Platform.h"
#include "replay/BestRunPath.h"
#include "platform/RunScript.h"
#include "platform/files/FilePath.h"
#include "replay/ReplayInputs.h"
#include "replay/StageFingerprint.h"
#include "replay/StateDigest.h"
#include "stage/Geometry.h"

namespace {

constexpr int kMaxFrames = 60 * 60 * 60;  // an hour: longer attempts are not kept

// The slot's cleared stages; none when its file cannot be read.
std::vector<int> ClearedStagesOf(int slot) {
  int flags[SaveFile::kEntries] = {};
  SaveFile::ReadClears(slot, flags);
  std::vector<int> cleared;
  for (int i = 0; i < SaveFile::kEntries; ++i) {
    if (flags[i] == 1) cleared.push_back(i + 1);
  }
  return cleared;
}

}  // namespace

AttemptRecorder::AttemptRecorder(std::string replayFolder) : folder(std::move(replayFolder)) {
  RemoveStaleTemporaries();
}

std::string AttemptRecorder::BestPath(int stage, bool assisted) const {
  return BestRunPath(folder, stage, assisted);
}

void AttemptRecorder::GameBuilding(int stage, int slot, const int* settings, bool onward) {
  replay = Replay{};
  replay.onward = onward;
  ghost = GhostPath{};
  ghost.stage = stage;
  replay.stageData = {{stage, StageFingerprint(stage, platform::DataFolderInUse())}};
  replay.stage = stage;
  replay.slot = slot;
  replay.seed = runscript::FreshSeed();
  replay.settings.assign(settings, settings + Setting::kCount);
  replay.clearedStages = ClearedStagesOf(slot);
  replay.outcome = Replay::Outcome::Cleared;
  replay.pace = GetGamePace();
  frame = 0;
  recording = stage >= 1 && stage <= geo::kStageCount && slot >= 0 && slot < SaveFile::kSlotCount;
  runscript::LogClock(recording);
}

// In the first frame: what was already held before it, one frame less than now.
void AttemptRecorder::NoteHeldBefore(Key& key) {
  const std::array<int, 8> counts = HoldCountsOf(key);
  for (std::size_t bit = 0; bit < counts.size(); ++bit) replay.heldBefore[bit] = counts[bit] > 1 ? counts[bit] - 1 : 0;
}

void AttemptRecorder::Stop() {
  recording = false;
  runscript::LogClock(false);
  replay = Replay{};
}

void AttemptRecorder::FrameEnded(const LoopState& state) {
  if (!recording) return;
  const Game* game = state.game;
  if (game == nullptr || game->GetStageNumber() != replay.stage || frame >= kMaxFrames) {
    Stop();
    return;
  }
  frame += 1;
  if (frame == 1) NoteHeldBefore(*state.key);
  if (frame == 1 && replay.onward) {
    // What the stage took over from the one before, as the first frame left it.
    replay.onwardPauseCursor = game->GetPauseCursor();
    replay.onwardClock = game->GetRemaining();
  }
  // The pad's Start resumes play in one press, which no replay input does: such
  // an attempt is not kept. The pause it opens is Escape's.
  if (state.padPause == LoopState::PadPause::Resumed) {
    Stop();
    return;
  }
  ghost.Note(*game);
  std::uint8_t input = InputOf(*state.key);
  if (state.padPause == LoopState::PadPause::Opened) input = static_cast<std::uint8_t>(input | kReplayEscape);
  replay.inputs.push_back(input);
  replay.clocks.push_back({frame, runscript::TakeClockLog()});
  if (replay.clocks.back().readings.empty()) replay.clocks.pop_back();
  if (frame % kDigestInterval == 0) replay.checks.push_back({frame, DigestState(state)});
  if (game->GetResult() == 1) {
    replay.outcomeFrame = frame;
    WriteIfBest();
    Stop();
  }
}

void AttemptRecorder::RemoveStaleTemporaries() const {
  for (int stage = 1; stage <= geo::kStageCount; ++stage) {
    for (bool assisted : {false, true}) ::RemoveStaleTemporaries(BestPath(stage, assisted).c_str());
  }
}

// Whether this attempt may replace the best kept at `path`: only when there is
// none, or the kept one is a clear of the stage known to be slower. A best that
// cannot be read is kept, so a failed read never costs the player a faster run.
AttemptRecorder::OldBest AttemptRecorder::JudgeOldBest(const std::string& path, std::string& why) const {
  std::string text;
  bool missing = false;
  if (!platform::ReadOutsideFile(path, kMaxReplayBytes, text, why, &missing)) {
    return missing ? OldBest::Slower : OldBest::Unknown;
  }
  Replay best;
  if (!ParseReplay(text, best, why)) return OldBest::Unknown;
  if (best.outcome != Replay::Outcome::Cleared || best.start != Replay::Start::Stage || best.stage != replay.stage) {
    why = "it is not a clear of stage " + std::to_string(replay.stage);
    return OldBest::Unknown;
  }
  return replay.outcomeFrame < best.outcomeFrame ? OldBest::Slower : OldBest::AsFast;
}

void AttemptRecorder::WriteIfBest() {
  // A run at a slower pace is kept apart, as assisted, and never beats a normal one.
  const std::string path = BestPath(replay.stage, replay.pace != 100);
  std::string why;
  const OldBest old = JudgeOldBest(path, why);
  if (old == OldBest::AsFast) return;
  if (old == OldBest::Unknown) {
    Fail(path, "kept as it is, this clear is not written (" + why + ")");
    return;
  }
  replay.notes = {"# stage " + std::to_string(replay.stage) + ": the best clear so far" +
                  (replay.pace != 100 ? ", assisted (at " + std::to_string(replay.pace) + " % pace)" : "")};
  const std::string text = FormatReplay(replay);
  Replay check;
  if (!ParseReplay(text, check, why)) {
    Fail(path, "this attempt cannot be kept (" + why + ")");
    return;
  }
  if (runscript::MakeFolder(folder.c_str()) != 0) {
    Fail(path, "cannot make the folder " + folder);
    return;
  }
  // A folder that could not be synced after the rename is only warned about:
  // the new best is in place.
  if (WriteFileAtomically(path.c_str(), text.data(), text.size()) == -1) {
    Fail(path, "cannot write it");
    return;
  }
  // An assisted best is no record of the stage select's or the clear banner's.
  if (!replay.Assisted()) {
    keptStage = replay.stage;
    keptFrames = replay.outcomeFrame;
  }
  ghost.clearFrame = replay.outcomeFrame;
  SaveGhost(GhostPathFor(path), ghost);  // only a picture: a run kept without it still counts
}

int AttemptRecorder::TakeNewBest(int& stage) {
  stage = keptStage;
  const int frames = keptFrames;
  keptStage = keptFrames = 0;
  return frames;
}

void AttemptRecorder::Fail(const std::string& path, const std::string& what) {
  std::fprintf(stderr, "lumivane: best run %s: %s\n", path.c_str(), what.c_str());
  printfDx("write error\n");
}

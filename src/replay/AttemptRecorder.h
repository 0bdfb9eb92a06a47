#pragma once
// Records the player's attempt at a stage while the game runs: the input of
// every frame, every reading of the clock and the random seed. When the stage
// is cleared faster than the best clear kept for it, the attempt is written as
// a replay, "FOLDER/stageN-best.replay", replaced as a whole, and only when
// the best kept is known to be slower. Attempts start when a game is built for
// a stage and when Enter leads on to the next stage after a clear (the replay
// then starts as that step does).

#include <string>

#include "replay/GhostPath.h"
#include "replay/LoopHook.h"
#include "replay/ReplayFile.h"

class AttemptRecorder : public LoopHook {
 public:
  // Removes first the temporaries that an interrupted write of a best run left
  // behind in `folder`, as the start removes those of the save files.
  explicit AttemptRecorder(std::string folder);

  // A game is being built for `stage` in save slot `slot` with `settings` (5),
  // or (`onward`) the game goes on to `stage` after a clear and is about to
  // build it: seeds the random numbers afresh and starts an attempt.
  void GameBuilding(int stage, int slot, const int* settings, bool onward) override;
  // After each frame: keeps its input and clock readings, and ends the attempt
  // at its first clear (writing it when it is the best) or when the stage is left.
  void FrameEnded(const LoopState& state) override;

  // Runs at an assisted (slower) pace are kept in "stageN-best-assisted.replay".
  std::string BestPath(int stage, bool assisted = false) const;
  // The stage and clear frame of the run the last frame kept as the best, once;
  // 0 when it kept none or only an assisted one.
  int TakeNewBest(int& stage);

 private:
  void RemoveStaleTemporaries() const;
  void Stop();
  void NoteHeldBefore(Key& key);
  void WriteIfBest();
  enum class OldBest { Slower, AsFast, Unknown };  // Slower also when there is none
  OldBest JudgeOldBest(const std::string& path, std::string& why) const;
  // Says on stderr why the best run was not written, and in the game as a failed save is.
  static void Fail(const std::string& path, const std::string& what);

  std::string folder;
  bool recording = false;
  int frame = 0;
  Replay replay;
  GhostPath ghost;
  int keptStage = 0;
  int keptFrames = 0;
};

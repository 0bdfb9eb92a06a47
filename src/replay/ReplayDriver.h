#pragma once
// Plays a replay into the program frame by frame: holds each frame's input and,
// when the replay carries them, feeds the clock readings recorded for the
// frame. As the loop's hook it readies each next frame as the one before ends;
// the headless runner and the window's replay mode both play through it.

#include <cstddef>

#include "replay/LoopHook.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayInputs.h"

class ReplayDriver final : public LoopHook {
 public:
  explicit ReplayDriver(const Replay& replay);

  const Replay& Played() const { return replay; }
  // Before the program starts: the clock readings recorded before the first frame.
  void FeedFirstClock();
  // Frame `frame`'s input and clock readings (1, 2, ..., in order).
  void Feed(int frame);
  // The last frame the replay plays: its last input or its outcome frame,
  // whichever comes later.
  int LastFrame() const;

  void GameBuilding(int, int, const int*, bool) override {}
  // Readies the next frame.
  void FrameEnded(const LoopState&) override { Feed(fed + 1); }

 private:
  const Replay& replay;
  int fed = 0;  // the frame fed last
  std::size_t nextClock = 0;
};

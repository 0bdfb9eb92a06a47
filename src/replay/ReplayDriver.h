#pragma once
// Plays a replay into the program frame by frame: holds each frame's input and,
// when the replay carries them, feeds the clock readings recorded for the
// frame. The headless runner and the window's replay mode both drive it.

#include <cstddef>

#include "replay/ReplayFile.h"

class Appli;

// Holds down the program's keys for one frame's input (ReplayKey bits).
void HoldKeys(std::uint8_t input);

class ReplayDriver {
 public:
  explicit ReplayDriver(const Replay& replay);

  // Starts the program: Initialize, then the replay's stage when it starts at
  // one. False when the program did not start.
  bool Start(Appli& appli);
  // Frame `frame` (1, 2, ...): its input and clock readings, then one
  // Appli::Step, whose result it returns.
  int Step(Appli& appli, int frame);
  // The two halves of a start and a step without the program's own part: the
  // clock readings before the first frame, and frame `frame`'s input and clock.
  void FeedFirstClock();
  void Feed(int frame);
  // The last frame the replay plays: its last input or its outcome frame,
  // whichever comes later.
  int LastFrame() const;

 private:
  const Replay& replay;
  std::size_t nextClock = 0;
};

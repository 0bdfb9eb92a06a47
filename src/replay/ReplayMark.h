#pragma once
// Over each frame of a replay shown in the window: a "REPLAY" mark in the
// play area's top left corner and the run's time so far, which stops at its
// clear. Drawn after the frame's own drawing; reads the game, changes nothing.

#include "game/RecordMarks.h"

class Game;

class ReplayMark {
 public:
  // Frames a shown replay goes on after its clear: the banner's wait and a rest.
  static constexpr int kAfterClear = 100 + 80;

  // Over the finished frame, the next of the run (1, 2, ...).
  void Draw(const Game* game);
  // The frame of the run's first clear; 0 before it.
  int ClearFrame() const { return clearFrame; }

 private:
  int frame = 0;
  int clearFrame = 0;
  RecordMarks marks;
};

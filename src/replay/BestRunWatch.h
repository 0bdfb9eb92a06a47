#pragma once
// Watching a kept best run from the stage select, in the game's own window:
// the run plays in a scratch folder with its own input, clock and random
// numbers, under a "REPLAY" mark and its time counting, on through the clear
// banner and a short rest; Escape or the pad's back ends it at once. The
// player's files are never touched.

#include <memory>
#include <string>

#include "replay/ReplayMark.h"
#include "replay/ReplayDriver.h"
#include "replay/ReplayFile.h"

class RunFolder;
class Game;

class BestRunWatch {
 public:
  BestRunWatch();
  ~BestRunWatch();
  BestRunWatch(const BestRunWatch&) = delete;
  BestRunWatch& operator=(const BestRunWatch&) = delete;

  // Reads the run and enters its folder and the watch mode; false (and nothing
  // changed) when the file cannot be read or the folder not made.
  bool Begin(const std::string& path, const std::string& dataDir);
  const Replay& Run() const { return replay; }
  // Before each frame: holds its input and feeds its clock.
  void Feed();
  // Over the finished frame: the mark and the time so far.
  void DrawMarks(const Game* game);
  // After each frame; false once the watch is over.
  bool FrameDone(const Game* game);
  // Leaves the folder and the watch mode.
  void End();

 private:
  Replay replay;
  std::unique_ptr<ReplayDriver> driver;
  std::unique_ptr<RunFolder> folder;
  int frame = 0;
  int clearFrame = 0;
  ReplayMark mark;
};

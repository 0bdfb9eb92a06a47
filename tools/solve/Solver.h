#pragma once
// Finds a route that clears a stage, proves it in the real game, and turns it
// into a replay with checksums, along with measured difficulty figures.

#include <cstdint>
#include <string>
#include <vector>

#include "replay/ReplayFile.h"
#include "UfoModel.h"

struct SolveOptions {
  std::string dataDir;
  int stage = 1;
  std::uint32_t seed = 1;
  int beam = 1200;
  int maxFrames = 100000;
  int rounds = 8;                      // record-plan-verify rounds before giving up
  std::vector<std::uint8_t> prefix;    // a hand-made start the route must keep
  std::vector<GoalCell> waypoints;     // hand-picked cells the route must touch in order
  bool verbose = false;
};

struct Difficulty {
  int limitFrames = 0;        // the time limit in frames (0: none)
  int spareFrames = 0;        // frames left on the clock at the clear
  double closest = 0;         // pixels between the UFO's and the nearest harmful ball's hit circles
  int waitUnsafeFrames = 0;   // frames of the route in which standing still would be hit
  int singleMoveFrames = 0;   // frames in which only one input of the 25 was safe
};

struct SolveReport {
  bool solved = false;
  std::string why;
  Replay replay;
  int clearFrame = 0;
  int rounds = 0;
  double seconds = 0;
  Difficulty difficulty;
};

SolveReport SolveStage(const SolveOptions& options);

// The first seed from `first` on with which the UFO starts at entry `start` of the
// stage's start cells (they differ only on stage 47); 0 when none of `tries` does.
std::uint32_t FindSeedForStart(const std::string& dataDir, int stage, int start, std::uint32_t first, int tries);

// Frames simulated per second when the stage is run with the UFO standing
// still (it feels nothing), after the stage is built: by the wall clock and by
// the processor time of this program (which a busy machine does not bend).
struct Speed {
  double wall = 0;
  double cpu = 0;
};
Speed MeasureSpeed(const std::string& dataDir, int stage, int frames);

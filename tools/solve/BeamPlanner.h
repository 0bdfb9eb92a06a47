#pragma once
// A search in space and time for input that brings the UFO to a goal: frame by
// frame the world is stepped in the real game, every kept candidate tries every
// move against that frame with the UFO's exact rules, and the candidates
// nearest the goal by path length (and clear of balls) are kept. The game's UFO
// is a ghost that feels nothing; it follows a given route or else shadows the
// leading candidate, so that what reacts to the UFO (pushed blocks, a guard,
// balls hidden near it) reacts much as it will to the route found.

#include <cstdint>
#include <string>
#include <vector>

#include "UfoModel.h"

struct PlanOptions {
  std::string dataDir;
  int stage = 1;
  std::uint32_t seed = 1;
  int beam = 1200;                       // candidates kept per frame
  int maxFrames = 100000;                // give up after this frame
  int stallFrames = 2400;                // give up when no candidate got nearer the goal for this long
  std::vector<std::uint8_t> ghostRoute;  // the ghost's input while the world is recorded; past
                                         // its end the ghost shadows the leading candidate
  std::vector<std::uint8_t> prefix;      // input the route must start with
  std::vector<GoalCell> waypoints;       // cells the route must touch in order before the goal
};

struct Plan {
  bool found = false;
  std::string why;                    // why no route was found
  bool hopeless = false;              // no wider search can help (no way to a goal at all)
  std::vector<std::uint8_t> inputs;   // one entry per frame, up to the clear
  std::vector<UfoState> states;       // the planned UFO after each frame (home until play)
  int clearFrame = 0;
  int horizon = 0;                    // first frame the stage could no longer be cleared in
};

Plan FindRoute(const PlanOptions& options);

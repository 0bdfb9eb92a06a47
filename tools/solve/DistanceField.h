#pragma once
// How far the UFO still has to fly from any point of the stage to a goal cell,
// around the fixed blocks and through the warps: a map of path lengths over a
// lattice of UFO positions, used to rank the candidates of the search.

#include <vector>

#include "UfoModel.h"

class Game;

class DistanceField {
 public:
  // Fixed blocks are read from the game as it stands at the start of play.
  // The way leads to any of the target cells (top-left corners; by default the goal cells).
  DistanceField(const Game& game, const UfoModel& model, const std::vector<GoalCell>& targets);
  // The goal cells of the stage.
  static std::vector<GoalCell> GoalsOf(const UfoModel& model);

  // Path length in pixels from the UFO corner (x, y); large when cut off.
  float At(float x, float y) const;
  bool Reachable(float x, float y) const { return At(x, y) < 1.0e8f; }

 private:
  int Index(int i, int j) const { return j * width + i; }
  bool Free(int i, int j) const;
  void Spread(std::vector<int> seeds);
  void AddWarps(const UfoModel& model);

  int step = 2;          // lattice pitch in pixels
  int width = 0;
  int height = 0;
  float left = 60;
  float top = 100;
  std::vector<unsigned char> blocked;
  std::vector<float> distance;
};

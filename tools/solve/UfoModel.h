#pragma once
// The UFO's rules for one frame, computed exactly as the game does (32-bit
// positions, the same clamps, hit tests and goal and warp cells), so a route
// can be planned against a recorded world and then hold in the real game.

#include <cstdint>
#include <vector>

#include "objects/UfoRules.h"

class Game;
class WorldFrame;

struct UfoState {
  float x = 0;
  float y = 0;
  std::uint8_t warpLock = 0;
  std::uint8_t warpTimer = 0;  // rests just past the freeze after a warp
};

// The distinct ways to steer: none, or one of eight directions at plain,
// double (Z) or half (X) speed.
constexpr int kMoveCount = 25;
std::uint8_t MoveInput(int move);       // ReplayKey bits of a move
int MoveOfInput(std::uint8_t input);    // the move an input amounts to

using ufo_rules::GoalCell;

class UfoModel {
 public:
  // Reads the grid size, the goal and warp cells and the home of the stage.
  explicit UfoModel(const Game& game);

  enum class Outcome { Playing, Hit, Goal };
  // One frame of the UFO's Update with this move against the world.
  Outcome Step(UfoState& state, int move, const WorldFrame& world) const;
  // Only the steering and the stage bounds: where a move takes the UFO if nothing is met.
  void Glide(UfoState& state, int move) const;
  // Where the UFO stands at the start of play.
  UfoState Home() const { return home; }

  int Rows() const { return rows; }
  int Cols() const { return cols; }
  int StageNumber() const { return stage; }
  const std::vector<GoalCell>& Goals() const { return goals; }
  // Whether the UFO touches a goal or warp cell.
  static bool Touches(const GoalCell& cell, const UfoState& state);

 private:
  ufo_rules::Velocity Velocity(const UfoState& state, int move) const;
  Outcome CheckGoals(UfoState& state) const;

  int stage = 0;
  int rows = 20;
  int cols = 30;
  UfoState home;
  std::vector<GoalCell> goals;  // all 50 entries, empty ones included
  std::vector<int> used;        // the entries that can be touched (x > 0), in order
  float holeX[ufo_rules::kBlackHoleCount] = {};
  float holeY[ufo_rules::kBlackHoleCount] = {};
};

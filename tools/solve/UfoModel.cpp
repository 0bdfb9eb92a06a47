/*
 * Plays one frame of the UFO's movement on a caller's state instead of in the running game,
 * leaving the arithmetic to the shared ufo_rules. The constructor copies the grid size, cells and
 * home out of a Game. After that the model is not changed by stepping, so one model can advance
 * many separate states. Moves are plain numbers, split into a direction and a speed both for
 * steering and for replay keys.
 */
#include "UfoModel.h"

#include "replay/ReplayFile.h"
#include "WorldFrame.h"
#include "game/Game.h"
#include "stage/StageRules.h"
#include "objects/Player.h"
#include "objects/UfoRules.h"
#include "stage/Stage.h"

namespace {

// The order must match the direction numbers Steer takes, since DirectionOf feeds both.
constexpr std::uint8_t kDirectionKeys[9] = {
    0,
    kReplayRight,
    kReplayLeft,
    kReplayUp,
    kReplayDown,
    kReplayRight | kReplayUp,
    kReplayRight | kReplayDown,
    kReplayLeft | kReplayUp,
    kReplayLeft | kReplayDown,
};
constexpr std::uint8_t kSpeedKeys[3] = {0, kReplayZ, kReplayX};

// Moves 1 to 24 run in threes, one direction each: move 6 gives direction 2 (left) and speed 2 (X,
// half).
int DirectionOf(int move) { return move == 0 ? 0 : 1 + (move - 1) / 3; }
int SpeedOf(int move) { return move == 0 ? 0 : (move - 1) % 3; }

}  // namespace

std::uint8_t MoveInput(int move) {
  return static_cast<std::uint8_t>(kDirectionKeys[DirectionOf(move)] | (move == 0 ? 0 : kSpeedKeys[SpeedOf(move)]));
}

int MoveOfInput(std::uint8_t input) {
  for (int move = 0; move < kMoveCount; ++move) {
    if (MoveInput(move) == (input & (kReplayRight | kReplayLeft | kReplayUp | kReplayDown | kReplayZ | kReplayX))) {
      return move;
    }
  }
  // Inputs no move produces, such as left with right, Z with X, or a speed key alone, count as
  // standing still.
  return 0;
}

UfoModel::UfoModel(const Game& game) : stage(game.GetStageNumber()), rows(game.GetRows()), cols(game.GetCols()) {
  const Stage* data = game.GetStageData();
  for (int i = 0; i < Player::kGoalCount; ++i) {
    goals.push_back(data ? GoalCell{data->GetGoalX(i), data->GetGoalY(i), data->GetGoalLink(i)} : GoalCell{});
    if (goals.back().x > 0) used.push_back(i);
  }
  // Without a player the home stays at 0, 0.
  if (const Player* player = game.GetPlayer()) {
    home.x = player->GetHomeX() + ufo_rules::kHomeOffsetX;
    home.y = player->GetHomeY() + ufo_rules::kHomeOffsetY;
  }
  for (int i = 0; i < ufo_rules::kBlackHoleCount; ++i) {
    holeX[i] = ufo_rules::kBlackHoles[i][0];
    holeY[i] = ufo_rules::kBlackHoles[i][1];
  }
}

// The same steering as the UFO's ComputeVelocity: the speed keys as a move
// holds them, and the black holes' pull on stage 49.
ufo_rules::Velocity UfoModel::Velocity(const UfoState& state, int move) const {
  const int direction = DirectionOf(move);
  const int speed = SpeedOf(move);
  ufo_rules::Velocity v = ufo_rules::Steer(direction, speed == 1, speed == 2);
  if (StageRules::For(stage).holes) ufo_rules::AddHolePull(state.x, state.y, holeX, holeY, ufo_rules::kBlackHoleCount, v);
  return v;
}

void UfoModel::Glide(UfoState& state, int move) const {
  const ufo_rules::Velocity v = Velocity(state, move);
  state.x += v.x;
  state.y += v.y;
  ufo_rules::ClampToField(state.x, state.y, rows, cols);
}

UfoModel::Outcome UfoModel::Step(UfoState& state, int move, const WorldFrame& world) const {
  // The timer advances first, so the freeze is judged by this frame's count. A frozen UFO skips
  // steering but can still be hit.
  ufo_rules::AdvanceWarpTimer(state.warpLock, state.warpTimer);
  if (!ufo_rules::WarpFrozen(state.warpTimer)) Glide(state, move);
  // A hit wins over a goal touched in the same frame.
  if (world.HitsBall(state.x, state.y) || world.HitsBlock(state.x, state.y)) return Outcome::Hit;
  return CheckGoals(state);
}

bool UfoModel::Touches(const GoalCell& cell, const UfoState& state) {
  return ufo_rules::TouchesCell(cell.x, cell.y, state.x, state.y);
}

UfoModel::Outcome UfoModel::CheckGoals(UfoState& state) const {
  const bool goal = ufo_rules::TouchGoalCells(goals, used, state.x, state.y, state.warpLock, state.warpTimer);
  return goal ? Outcome::Goal : Outcome::Playing;
}

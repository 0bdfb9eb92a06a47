#include "UfoModel.h"

#include <cmath>

#include "Replay.h"
#include "WorldFrame.h"
#include "game/Game.h"
#include "objects/Player.h"
#include "stage/Stage.h"

namespace {

constexpr int kStepX[9] = {0, 1, -1, 0, 0, 1, 1, -1, -1};
constexpr int kStepY[9] = {0, 0, 0, -1, 1, -1, 1, -1, 1};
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

// The black holes of stage 49, which pull the UFO.
constexpr float kHoleX[20] = {255,  555, 555, 705, 915, 1275, 1275, 1305, 1395, 1515,
                              1575, 1695, 1695, 105, 735, 825,  915,  585,  315,  75};
constexpr float kHoleY[20] = {625, 235,  825, 1075, 925, 235,  1105, 835, 535, 1135,
                              745, 835, 1045, 235,  175, 475, 715,  1255, 835, 1285};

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
  return 0;
}

UfoModel::UfoModel(const Game& game) : stage(game.GetStageNumber()), rows(game.GetRows()), cols(game.GetCols()) {
  const Stage* data = game.GetStageData();
  for (int i = 0; i < Player::kGoalCount; ++i) {
    goals.push_back(data ? GoalCell{data->GetGoalX(i), data->GetGoalY(i), data->GetGoalLink(i)} : GoalCell{});
    if (goals.back().x > 0) used.push_back(i);
  }
  if (const Player* player = game.GetPlayer()) {
    home.x = player->GetHomeX() + 4;
    home.y = player->GetHomeY() + 7;
  }
}

void UfoModel::Velocity(const UfoState& state, int move, float& vx, float& vy) const {
  vx = 0;
  vy = 0;
  const int direction = DirectionOf(move);
  const int speed = SpeedOf(move);
  const float m = speed == 1 ? 2.0f : 1.0f;
  const float f = speed == 2 ? 0.5f : 1.0f;
  if (direction >= 1) {
    const float base = direction <= 4 ? 2.0f : 1.4f;
    vx = static_cast<float>(kStepX[direction]) * base * m * f;
    vy = static_cast<float>(kStepY[direction]) * base * m * f;
  }
  if (stage != 49) return;
  const float cx = state.x + 7.5f;
  const float cy = state.y + 7.5f;
  float best = 1000000.0f;
  int nearest = -1;
  for (int i = 0; i < 20; ++i) {
    const double dx = cx - kHoleX[i];
    const double dy = cy - kHoleY[i];
    const float d = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  if (nearest < 0 || best <= 25.0f) return;
  vx += (100.0f / best) * (kHoleX[nearest] - cx) / best;
  vy += (100.0f / best) * (kHoleY[nearest] - cy) / best;
}

void UfoModel::Glide(UfoState& state, int move) const {
  float vx, vy;
  Velocity(state, move, vx, vy);
  state.x += vx;
  state.y += vy;
  if (state.x < 60.0f) state.x = 60.0f;
  if (state.x > static_cast<float>(30 * cols + 44)) state.x = static_cast<float>(30 * cols + 44);
  if (state.y < 100.0f) state.y = 100.0f;
  if (state.y > static_cast<float>(30 * rows + 84)) state.y = static_cast<float>(30 * rows + 84);
}

UfoModel::Outcome UfoModel::Step(UfoState& state, int move, const WorldFrame& world) const {
  if (state.warpLock == 1 && state.warpTimer < 31) ++state.warpTimer;
  if (state.warpTimer == 0 || state.warpTimer > 30) Glide(state, move);
  if (world.HitsBall(state.x, state.y) || world.HitsBlock(state.x, state.y)) return Outcome::Hit;
  return CheckGoals(state);
}

bool UfoModel::Touches(const GoalCell& cell, const UfoState& state) const {
  return cell.x + 30 >= state.x && cell.y + 30 >= state.y && cell.x <= state.x + 16 && cell.y <= state.y + 16;
}

UfoModel::Outcome UfoModel::CheckGoals(UfoState& state) const {
  bool touching = false;
  for (int entry : used) {
    const std::size_t i = static_cast<std::size_t>(entry);
    if (!Touches(goals[i], state)) continue;
    if (state.warpLock == 0) {
      if (goals[i].link == 0) return Outcome::Goal;
      for (std::size_t j = 0; j < goals.size(); ++j) {
        if (j == i || goals[j].link != goals[i].link) continue;
        state.x = static_cast<float>(goals[j].x) + 4.0f;
        state.y = static_cast<float>(goals[j].y) + 7.0f;
        state.warpLock = 1;
        return Outcome::Playing;
      }
    }
    touching = true;
  }
  if (!touching) {
    state.warpLock = 0;
    state.warpTimer = 0;
  }
  return Outcome::Playing;
}

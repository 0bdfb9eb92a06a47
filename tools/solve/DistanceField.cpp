/*
 * Computes how far the UFO's top-left corner is from a set of target cells, going round the blocks
 * that stay, on a lattice of 2 or 4 pixel steps. The constructor marks the points where the UFO
 * would overlap such a block, sets free points touching a target to 0, and lets Spread carry the
 * distances outward. AddWarps comes last because it reads those distances to price a warp, then
 * spreads again from the points it improved. At answers for positions between lattice points.
 */
#include "DistanceField.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <utility>

#include "game/Game.h"
#include "objects/Block.h"

namespace {

// Marks a point with no way to a target; AddWarps takes values from half of it up as unreachable.
constexpr float kFar = 1.0e9f;
constexpr float kWarpCost = 120.0f;  // the 30-frame freeze at top speed

bool Lasting(const Block& block, int stage) {
  // Moving and pushable blocks, and those the game takes off the grid after a
  // while, do not bar the way for good.
  const StageRules& rules = StageRules::For(stage);
  // A negative pushableKind means that the stage has none, so it is not compared with the block's
  // kind.
  if (block.GetSpeed() > 0 || (rules.pushableKind >= 0 && block.GetKind() == rules.pushableKind)) return false;
  return !rules.BlockLeaves(block.GetKind());
}

}  // namespace

std::vector<GoalCell> DistanceField::GoalsOf(const UfoModel& model) {
  std::vector<GoalCell> goals;
  for (const GoalCell& cell : model.Goals()) {
    // A link other than 0 marks a warp cell, which AddWarps prices through its partner.
    if (cell.x != 0 && cell.link == 0) goals.push_back(cell);
  }
  return goals;
}

DistanceField::DistanceField(const Game& game, const UfoModel& model, const std::vector<GoalCell>& targets) {
  const int rows = model.Rows();
  const int cols = model.Cols();
  step = cols > 60 ? 4 : 2;
  // The corner can go no further than the stage less the UFO's 16 pixels: 30 columns at step 2
  // give (900 - 16) / 2 + 1 = 443 points.
  width = (30 * cols - 16) / step + 1;
  height = (30 * rows - 16) / step + 1;
  blocked.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const Block* block = game.GetBlockAt(r, c);
      if (block == nullptr || !Lasting(*block, model.StageNumber())) continue;
      // UFO corners that overlap this block (edges count).
      const float bx = block->GetX();
      const float by = block->GetY();
      // With step 2 and a block 90 pixels from `left`, the corner overlaps from 74 to 120, so
      // points 37 to 60 are marked. The clamps keep the range inside the arrays for blocks at the
      // edge.
      const int i0 = std::max(0, static_cast<int>(std::ceil((bx - 16 - left) / step)));
      const int i1 = std::min(width - 1, static_cast<int>(std::floor((bx + 30 - left) / step)));
      const int j0 = std::max(0, static_cast<int>(std::ceil((by - 16 - top) / step)));
      const int j1 = std::min(height - 1, static_cast<int>(std::floor((by + 30 - top) / step)));
      for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) blocked[static_cast<std::size_t>(Index(i, j))] = 1;
      }
    }
  }
  distance.assign(blocked.size(), kFar);
  std::vector<int> seeds;
  for (const GoalCell& cell : targets) {
    const int i0 = std::max(0, static_cast<int>(std::ceil((cell.x - 16 - left) / step)));
    const int i1 = std::min(width - 1, static_cast<int>(std::floor((cell.x + 30 - left) / step)));
    const int j0 = std::max(0, static_cast<int>(std::ceil((cell.y - 16 - top) / step)));
    const int j1 = std::min(height - 1, static_cast<int>(std::floor((cell.y + 30 - top) / step)));
    for (int j = j0; j <= j1; ++j) {
      for (int i = i0; i <= i1; ++i) {
        // A target point under a lasting block gives no seed; with no seeds at all the whole field
        // stays at kFar.
        if (!Free(i, j)) continue;
        distance[static_cast<std::size_t>(Index(i, j))] = 0;
        seeds.push_back(Index(i, j));
      }
    }
  }
  Spread(seeds);
  AddWarps(model);
}

bool DistanceField::Free(int i, int j) const {
  return i >= 0 && j >= 0 && i < width && j < height && blocked[static_cast<std::size_t>(Index(i, j))] == 0;
}

// Dijkstra over the lattice, eight neighbours, from the seeds' current values.
void DistanceField::Spread(std::vector<int> seeds) {
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  for (int seed : seeds) open.push({distance[static_cast<std::size_t>(seed)], seed});
  const float straight = static_cast<float>(step);
  const float diagonal = static_cast<float>(step) * 1.41421356f;
  while (!open.empty()) {
    const auto [d, at] = open.top();
    open.pop();
    // An older entry for a point that has since improved; the queue cannot update entries, so they
    // are dropped here.
    if (d > distance[static_cast<std::size_t>(at)]) continue;
    const int i = at % width;
    const int j = at / width;
    for (int dj = -1; dj <= 1; ++dj) {
      for (int di = -1; di <= 1; ++di) {
        if ((di == 0 && dj == 0) || !Free(i + di, j + dj)) continue;
        const float nd = d + (di != 0 && dj != 0 ? diagonal : straight);
        const std::size_t next = static_cast<std::size_t>(Index(i + di, j + dj));
        if (nd < distance[next]) {
          distance[next] = nd;
          open.push({nd, static_cast<int>(next)});
        }
      }
    }
  }
}

// A warp cell is as far as its partner's landing point plus the freeze.
void DistanceField::AddWarps(const UfoModel& model) {
  const auto& goals = model.Goals();
  // One warp can lead to another, so a price found in one round may open or shorten a way in the
  // next. It ends once nothing improves, or after six rounds.
  for (int round = 0; round < 6; ++round) {
    std::vector<int> seeds;
    for (std::size_t a = 0; a < goals.size(); ++a) {
      if (goals[a].x == 0 || goals[a].link == 0) continue;
      std::size_t b = goals.size();
      for (std::size_t k = 0; k < goals.size(); ++k) {
        if (k != a && goals[k].link == goals[a].link) {
          b = k;
          break;
        }
      }
      if (b == goals.size()) continue;
      const float landing = At(static_cast<float>(goals[b].x) + 4.0f, static_cast<float>(goals[b].y) + 7.0f);
      if (landing >= kFar / 2) continue;
      const float value = landing + kWarpCost;
      const int i0 = std::max(0, static_cast<int>(std::ceil((goals[a].x - 16 - left) / step)));
      const int i1 = std::min(width - 1, static_cast<int>(std::floor((goals[a].x + 30 - left) / step)));
      const int j0 = std::max(0, static_cast<int>(std::ceil((goals[a].y - 16 - top) / step)));
      const int j1 = std::min(height - 1, static_cast<int>(std::floor((goals[a].y + 30 - top) / step)));
      for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
          const std::size_t at = static_cast<std::size_t>(Index(i, j));
          // Values only go down, so Spread can carry on from the field as it is. A landing point
          // 300 pixels from the target prices this warp at 420.
          if (Free(i, j) && value < distance[at]) {
            distance[at] = value;
            seeds.push_back(Index(i, j));
          }
        }
      }
    }
    if (seeds.empty()) return;
    Spread(seeds);
  }
}

float DistanceField::At(float x, float y) const {
  const int i = static_cast<int>(std::floor((x - left) / step));
  const int j = static_cast<int>(std::floor((y - top) / step));
  float best = kFar;
  // Takes the best of the four lattice points around: at step 2, 75 pixels from `left` lies
  // between points 37 and 38. Blocked points are left out, and with all four blocked the result is
  // kFar.
  for (int dj = 0; dj <= 1; ++dj) {
    for (int di = 0; di <= 1; ++di) {
      if (!Free(i + di, j + dj)) continue;
      best = std::min(best, distance[static_cast<std::size_t>(Index(i + di, j + dj))]);
    }
  }
  return best;
}

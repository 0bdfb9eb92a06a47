// A ball beside blocks remembers the blocks around its probe cells and asks
// only those again while its probes stay in the same cells: swept across the
// cells' edges in small steps, it meets a block exactly where a fresh ball,
// which knows nothing yet, does.

#include <gtest/gtest.h>

#include <memory>

#include "EnemyRig.h"
#include "objects/Block.h"
#include "objects/BlockGrid.h"

namespace {

std::unique_ptr<enemy_rig::Probe> MakeBall(const std::shared_ptr<BlockGrid>& grid, float x, float y) {
  return enemy_rig::MakeEnemy({.speed = 2, .centreX = x + 10, .centreY = y + 10, .grid = grid});
}

// Puts the ball's corner at (x, y) and asks its block test; true when it met a block.
bool MeetsAt(enemy_rig::Probe& ball, float x, float y) {
  ball.x = x;
  ball.y = y;
  ball.speed = 2;
  ball.bounced = 0;
  ball.hit = 0;
  ball.BounceOffBlocks();
  return ball.speed == -2;
}

TEST(NearBlocks, ARememberedBallMeetsBlocksWhereAFreshOneDoes) {
  // Blocks in cells (row, column); cell (5, 10) covers x 360..390, y 250..280.
  constexpr int kBlocks = 4;
  Block blocks[kBlocks];
  const int cells[kBlocks][2] = {{5, 10}, {7, 12}, {5, 14}, {6, 17}};
  const auto grid = std::make_shared<BlockGrid>(20, 30);
  auto teller = MakeBall(grid, 100, 100);
  for (int i = 0; i < kBlocks; ++i) {
    blocks[i].SetRow(cells[i][0]);
    blocks[i].SetCol(cells[i][1]);
    blocks[i].PlaceOnGrid();
    teller->SetBlock(&blocks[i], cells[i][0], cells[i][1]);
  }
  struct Sweep {
    const char* name;
    float x, y, dx, dy;
  } sweeps[] = {
      {"across, level with the first block", 300, 255, 0.125f, 0},
      {"across, between the rows", 300, 290.5f, 0.125f, 0},
      {"down, beside the second block", 400.5f, 200, 0, 0.125f},
      {"diagonally", 320, 210, 0.125f, 0.125f},
  };
  for (const Sweep& s : sweeps) {
    SCOPED_TRACE(s.name);
    auto ball = MakeBall(grid, s.x, s.y);
    int met = 0;
    for (int k = 0; k < 2400; ++k) {
      const float x = s.x + s.dx * k;
      const float y = s.y + s.dy * k;
      auto fresh = MakeBall(grid, x, y);
      const bool expected = MeetsAt(*fresh, x, y);
      ASSERT_EQ(MeetsAt(*ball, x, y), expected) << "at " << x << ", " << y;
      met += expected ? 1 : 0;
    }
    EXPECT_GT(met, 0);
  }
}

}  // namespace

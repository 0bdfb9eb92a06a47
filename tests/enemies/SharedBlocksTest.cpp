// Balls sharing one block grid: a block told to one is met by all, and a grid
// of another size is refused (the ball keeps its own).

#include <gtest/gtest.h>

#include <memory>

#include "EnemyRig.h"
#include "objects/Block.h"
#include "objects/BlockGrid.h"

namespace {

// A still ball of stage 2 on a rows x cols grid, its corner at (x, y).
std::unique_ptr<enemy_rig::Probe> MakeBall(int rows, int cols, const std::shared_ptr<BlockGrid>& grid,
                                           float x, float y) {
  return enemy_rig::MakeEnemy(
      {.speed = 2, .centreX = x + 10, .centreY = y + 10, .rows = rows, .cols = cols, .grid = grid});
}

TEST(SharedBlocks, ABlockToldToOneBallIsMetByAll) {
  // Block (5, 10) covers x 360..390, y 250..280.
  Block block;
  block.SetRow(5);
  block.SetCol(10);
  block.PlaceOnGrid();
  struct Case {
    int gridRows, gridCols;
    bool met;
  };
  const Case cases[] = {{20, 30, true}, {20, 31, false}, {21, 30, false}};
  for (const Case& c : cases) {
    const auto grid = std::make_shared<BlockGrid>(c.gridRows, c.gridCols);
    auto teller = MakeBall(c.gridRows, c.gridCols, grid, 100, 100);
    auto ball = MakeBall(20, 30, grid, 345, 255);  // touching the block's left side
    teller->SetBlock(&block, 5, 10);
    ball->BounceOffBlocks();
    EXPECT_EQ(ball->GetSpeed() == -2, c.met) << c.gridRows << " x " << c.gridCols;
  }
}

}  // namespace

// Balls sharing one block grid: a block told to one is met by all, and a grid
// of another size is refused (the ball keeps its own).

#include <gtest/gtest.h>

#include <memory>

#include "enemies/Enemy.h"
#include "objects/Block.h"
#include "objects/BlockGrid.h"

namespace {

class Probe : public Enemy {
 public:
  using Enemy::Enemy;
  using Enemy::x;
  using Enemy::y;
};

// A still ball of stage 2 on a rows x cols grid, its corner at (x, y).
std::unique_ptr<Probe> MakeBall(int rows, int cols, const std::shared_ptr<BlockGrid>& grid,
                                float x, float y) {
  auto e = std::make_unique<Probe>(2);
  e->SetX(x + 10);
  e->SetY(y + 10);
  e->SetSpeed(2);
  e->SetRows(rows);
  e->SetCols(cols);
  e->ShareBlocks(grid);
  e->Initialize();
  return e;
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

// The balls' block grid: what it holds, and its count of blocks around each
// cell, checked against a plain look at the 3 x 3 cells after every change.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "objects/Block.h"
#include "objects/BlockGrid.h"

namespace {

constexpr int kRows = 4;
constexpr int kCols = 5;

bool NoneAroundByLooking(const BlockGrid& grid, int row, int col) {
  for (int r = row - 1; r <= row + 1; ++r)
    for (int c = col - 1; c <= col + 1; ++c)
      if (r >= 0 && r < kRows && c >= 0 && c < kCols &&
          grid.At(static_cast<std::size_t>(r) * kCols + c) != nullptr)
        return false;
  return true;
}

struct Change {
  std::size_t cell;
  int block;  // index into the test's blocks, -1 for none
};

TEST(BlockGrid, CountsAroundEveryCellAfterEachChange) {
  Block blocks[2];
  const std::vector<std::vector<Change>> runs = {
      {{0, 0}},                                     // a corner
      {{7, 0}, {7, 1}, {7, -1}},                    // replaced, then taken away
      {{6, 0}, {8, 1}, {6, -1}, {6, -1}},           // neighbours; clearing twice
      {{19, 0}, {14, 1}, {19, -1}, {14, -1}},       // the last cells
      {{20, 0}, {100, 1}, {4, 0}},                  // past the end: ignored
  };
  for (const auto& run : runs) {
    BlockGrid grid(kRows, kCols);
    for (const Change& change : run) {
      grid.Set(change.cell, change.block < 0 ? nullptr : &blocks[change.block]);
      for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
          EXPECT_EQ(grid.NoneAround(r, c), NoneAroundByLooking(grid, r, c))
              << "cell " << change.cell << " at " << r << "," << c;
    }
    EXPECT_EQ(grid.At(20), nullptr);
  }
}

TEST(BlockGrid, OutsideCellsAndEmptyGrids) {
  BlockGrid grid(kRows, kCols);
  EXPECT_TRUE(grid.NoneAround(0, 0));
  EXPECT_FALSE(grid.NoneAround(-1, 0));  // nothing known outside: scan as usual
  EXPECT_FALSE(grid.NoneAround(0, kCols));
  EXPECT_FALSE(grid.NoneAround(kRows, 0));

  BlockGrid none(-3, 7);
  EXPECT_EQ(none.Rows(), 0);
  EXPECT_EQ(none.Size(), 0u);
  Block block;
  none.Set(0, &block);
  EXPECT_EQ(none.At(0), nullptr);
  EXPECT_FALSE(none.NoneAround(0, 0));
}

}  // namespace

// The balls' block grid: what it holds, its notes of the filled cells around
// each cell, checked against a plain look at the 3 x 3 cells after every
// change, and the change stamps of the column bands.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "objects/Block.h"
#include "objects/BlockGrid.h"

namespace {

constexpr int kRows = 4;
constexpr int kCols = 5;

// Bit (dr + 1) * 3 + (dc + 1) for each filled cell (row + dr, col + dc).
unsigned FilledByLooking(const BlockGrid& grid, int row, int col) {
  unsigned bits = 0;
  for (int r = row - 1; r <= row + 1; ++r)
    for (int c = col - 1; c <= col + 1; ++c)
      if (r >= 0 && r < kRows && c >= 0 && c < kCols &&
          grid.At(static_cast<std::size_t>(r) * kCols + c) != nullptr)
        bits |= 1u << ((r - row + 1) * 3 + (c - col + 1));
  return bits;
}

struct Change {
  std::size_t cell;
  int block;  // index into the test's blocks, -1 for none
};

TEST(BlockGrid, NotesTheFilledCellsAroundEveryCellAfterEachChange) {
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
        for (int c = 0; c < kCols; ++c) {
          const unsigned filled = FilledByLooking(grid, r, c);
          EXPECT_EQ(grid.FilledAround(r, c), filled) << "cell " << change.cell << " at " << r << "," << c;
          EXPECT_EQ(grid.NoneAround(r, c), filled == 0) << "cell " << change.cell << " at " << r << "," << c;
        }
    }
    EXPECT_EQ(grid.At(20), nullptr);
  }
}

// A change stamps the bands of its own column and of the columns beside it,
// whose 3 x 3 cells it reaches, and no other band; a block taking another's
// place stamps them too, the same block filed again none.
TEST(BlockGrid, StampsTheBandsWhoseNotesChange) {
  constexpr int kBand = BlockGrid::kBandCols;
  constexpr int kWide = 3 * kBand;
  struct Case {
    int col;
    bool bandBefore, ownBand, bandAfter;
  };
  const Case cases[] = {
      {0, false, true, false},          {kBand - 1, false, true, true}, {kBand, true, true, false},
      {kBand + 3, false, true, false},  {kWide - 1, false, true, false},
  };
  Block blocks[2];
  for (const Case& c : cases) {
    BlockGrid grid(2, kWide);
    const std::size_t cell = static_cast<std::size_t>(kWide) + c.col;  // second row
    const int band = c.col / kBand;
    for (Block* block : {&blocks[0], &blocks[1], &blocks[1], static_cast<Block*>(nullptr)}) {
      std::vector<std::uint32_t> before;
      for (int b = 0; b < 3; ++b) before.push_back(grid.ChangesNear(b));
      const bool same = grid.At(cell) == block;
      grid.Set(cell, block);
      for (int b = 0; b < 3; ++b) {
        const bool stamped = !same && ((b == band - 1 && c.bandBefore) || b == band || (b == band + 1 && c.bandAfter));
        EXPECT_EQ(grid.ChangesNear(b) != before[b], stamped) << "column " << c.col << ", band " << b;
      }
    }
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

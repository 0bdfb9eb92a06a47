// The bit table of filled block cells: its walk must meet exactly the cells a
// walk over every cell would, across word edges, after cells are emptied and
// while the walk itself files blocks anew.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/FilledCells.h"

namespace {

// Every filled column of `row` in [from, stop), found the way the game walks.
std::vector<int> Walk(const FilledCells& cells, int row, int from, int stop) {
  std::vector<int> found;
  cells.ForEachInRow(row, from, stop, [&](int col) { found.push_back(col); });
  return found;
}

TEST(FilledCells, WalksTheFilledColumnsOfAWindowAcrossWordEdges) {
  FilledCells cells;
  cells.Reset(3, 150);
  for (int col : {0, 63, 64, 65, 127, 128, 149}) cells.Mark(1, col, true);
  cells.Mark(1, 65, false);   // emptied again
  cells.Mark(1, 150, true);   // outside the grid: ignored
  cells.Mark(-1, 3, true);
  cells.Mark(2, 5, true);

  struct Case {
    int row, from, stop;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {1, 0, 150, {0, 63, 64, 127, 128, 149}},
      {1, 1, 128, {63, 64, 127}},  // a window that ends on a word edge
      {1, 64, 65, {64}},
      {1, 66, 127, {}},
      {1, 149, 149, {}},
      {0, 0, 150, {}},
      {2, 0, 150, {5}},
      {3, 0, 150, {}},  // a row outside the grid
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Walk(cells, c.row, c.from, c.stop), c.expected) << "row " << c.row << " from " << c.from;
  }
}

TEST(FilledCells, AWalkMeetsCellsFilledAheadOfItAndNotThoseBehind) {
  FilledCells cells;
  cells.Reset(1, 130);
  for (int col : {2, 5, 70}) cells.Mark(0, col, true);
  std::vector<int> found;
  cells.ForEachInRow(0, 0, 130, [&](int col) {
    found.push_back(col);
    if (col != 5) return;
    // The block of cell 5 moves on to 6, the one of 2 to 1; 70 leaves, 128 comes.
    cells.Mark(0, 5, false);
    cells.Mark(0, 6, true);
    cells.Mark(0, 2, false);
    cells.Mark(0, 1, true);
    cells.Mark(0, 70, false);
    cells.Mark(0, 128, true);
  });
  EXPECT_EQ(found, (std::vector<int>{2, 5, 6, 128}));
}

TEST(FilledCells, WalksTheRowsThatHoldAFilledCell) {
  FilledCells cells;
  cells.Reset(130, 3);
  for (int row : {2, 63, 64, 129}) cells.Mark(row, 1, true);
  cells.Mark(2, 2, true);
  cells.Mark(2, 1, false);   // the row keeps one cell
  cells.Mark(63, 1, false);  // the row is empty again
  cells.Mark(63, 1, false);
  std::vector<int> found;
  for (int r = cells.NextRow(0, 130); r < 130; r = cells.NextRow(r + 1, 130)) found.push_back(r);
  EXPECT_EQ(found, (std::vector<int>{2, 64, 129}));
  EXPECT_EQ(cells.NextRow(65, 129), 129);  // none before the stop
}

// Walks over whole windows keep lists of their cells between changes: they
// must still meet what a look at every cell meets, for several windows in
// turn, after changes, and while a visit moves cells ahead of the walk.
TEST(FilledCells, AWindowWalkMeetsWhatALookAtEveryCellMeets) {
  using Cells = std::vector<std::pair<int, int>>;
  constexpr int kRows = 5;
  constexpr int kCols = 70;
  FilledCells cells;
  cells.Reset(kRows, kCols);
  bool filled[kRows][kCols] = {};
  auto mark = [&](int row, int col, bool on) {
    cells.Mark(row, col, on);
    filled[row][col] = on;
  };
  auto look = [&](int from, int stop) {
    Cells found;
    for (int r = 0; r < kRows; ++r)
      for (int c = from < 0 ? 0 : from; c < stop && c < kCols; ++c)
        if (filled[r][c]) found.emplace_back(r, c);
    return found;
  };
  auto walk = [&](int from, int stop) {
    Cells found;
    cells.ForEachInWindow(from, stop, [&](int r, int c) { found.emplace_back(r, c); });
    return found;
  };
  for (auto [r, c] : Cells{{0, 5}, {0, 64}, {1, 10}, {2, 3}, {2, 65}, {4, 69}}) mark(r, c, true);
  const std::pair<int, int> windows[] = {{0, 70}, {3, 66}, {10, 20}, {-2, 100}, {3, 66}, {0, 70}};
  for (int round = 0; round < 3; ++round) {
    for (auto [from, stop] : windows) EXPECT_EQ(walk(from, stop), look(from, stop)) << from << ".." << stop;
    mark(round + 1, 12 + round, true);  // a change between the rounds
  }

  // The block of (1, 10) moves on to (3, 12), the one of (0, 5) back to (0, 4).
  Cells found;
  cells.ForEachInWindow(0, kCols, [&](int r, int c) {
    found.emplace_back(r, c);
    if (r != 1 || c != 10) return;
    mark(1, 10, false);
    mark(3, 12, true);
    mark(0, 5, false);
    mark(0, 4, true);
  });
  EXPECT_EQ(found, (Cells{{0, 5}, {0, 64}, {1, 10}, {1, 12}, {2, 3}, {2, 13}, {2, 65}, {3, 12}, {3, 14}, {4, 69}}));
  EXPECT_EQ(walk(0, kCols), look(0, kCols));
}

TEST(FilledCells, ResetEmptiesEveryCell) {
  FilledCells cells;
  cells.Reset(2, 40);
  cells.Mark(0, 39, true);
  cells.Reset(2, 40);
  EXPECT_TRUE(Walk(cells, 0, 0, 40).empty());
  EXPECT_EQ(cells.NextRow(0, 2), 2);
}

}  // namespace

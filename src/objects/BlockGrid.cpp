#include "objects/BlockGrid.h"

namespace {

int AtLeastZero(int v) { return v < 0 ? 0 : v; }

}  // namespace

BlockGrid::BlockGrid(int rowCount, int colCount)
    : rows(AtLeastZero(rowCount)),
      cols(AtLeastZero(colCount)),
      cells(static_cast<std::size_t>(rows) * cols, nullptr),
      around(cells.size(), 0) {}

void BlockGrid::Set(std::size_t cell, Block* block) {
  if (cell >= cells.size()) return;
  const bool had = cells[cell] != nullptr;
  cells[cell] = block;
  const bool has = block != nullptr;
  if (had == has) return;
  CountAround(cell, has ? 1 : -1);
  changes += 1;
}

void BlockGrid::CountAround(std::size_t cell, int change) {
  const int row = static_cast<int>(cell / cols);
  const int col = static_cast<int>(cell % cols);
  for (int r = row - 1; r <= row + 1; ++r) {
    for (int c = col - 1; c <= col + 1; ++c) {
      if (r < 0 || r >= rows || c < 0 || c >= cols) continue;
      std::uint8_t& count = around[static_cast<std::size_t>(r) * cols + c];
      count = static_cast<std::uint8_t>(count + change);
    }
  }
}

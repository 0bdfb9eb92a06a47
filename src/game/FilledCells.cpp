#include "game/FilledCells.h"

void FilledCells::Reset(int rowCount, int colCount) {
  rows = rowCount > 0 ? rowCount : 0;
  cols = colCount > 0 ? colCount : 0;
  wordsPerRow = (cols + kBits - 1) / kBits;
  words.assign(static_cast<std::size_t>(rows) * wordsPerRow, 0);
}

void FilledCells::Mark(int row, int col, bool filled) {
  if (row < 0 || row >= rows || col < 0 || col >= cols) return;
  std::uint64_t& word = words[static_cast<std::size_t>(row) * wordsPerRow + col / kBits];
  const std::uint64_t bit = std::uint64_t{1} << (col % kBits);
  word = filled ? word | bit : word & ~bit;
}

#include "game/FilledCells.h"

void FilledCells::Reset(int rowCount, int colCount) {
  rows = rowCount > 0 ? rowCount : 0;
  cols = colCount > 0 ? colCount : 0;
  wordsPerRow = (cols + kBits - 1) / kBits;
  words.assign(static_cast<std::size_t>(rows) * wordsPerRow, 0);
  rowCounts.assign(static_cast<std::size_t>(rows), 0);
  filledRows.assign(static_cast<std::size_t>((rows + kBits - 1) / kBits), 0);
}

void FilledCells::Mark(int row, int col, bool filled) {
  if (row < 0 || row >= rows || col < 0 || col >= cols) return;
  std::uint64_t* line = words.data() + static_cast<std::size_t>(row) * wordsPerRow;
  const bool was = FirstBit(line, wordsPerRow, col, col + 1) == col;
  if (was == filled) return;
  SetBit(line, col, filled);
  int& count = rowCounts[static_cast<std::size_t>(row)];
  count += filled ? 1 : -1;
  SetBit(filledRows.data(), row, count > 0);
}

void FilledCells::SetBit(std::uint64_t* bits, int index, bool on) {
  std::uint64_t& word = bits[index / kBits];
  const std::uint64_t bit = std::uint64_t{1} << (index % kBits);
  word = on ? word | bit : word & ~bit;
}

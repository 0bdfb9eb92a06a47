#include "game/FilledCells.h"

void FilledCells::Reset(int rowCount, int colCount) {
  rows = rowCount > 0 ? rowCount : 0;
  cols = colCount > 0 ? colCount : 0;
  wordsPerRow = (cols + kBits - 1) / kBits;
  words.assign(static_cast<std::size_t>(rows) * wordsPerRow, 0);
  rowCounts.assign(static_cast<std::size_t>(rows), 0);
  filledRows.assign(static_cast<std::size_t>((rows + kBits - 1) / kBits), 0);
  filledCount = 0;
  changes += 1;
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
  filledCount += filled ? 1 : -1;
  changes += 1;
}

// The list of the window, made afresh when it is not one of the last two
// walked or the table changed since. Lists are made with room for twice the
// cells filled, so that a block on its way between two cells never makes one
// grow during play.
const FilledCells::Window& FilledCells::WindowOf(int from, int stop) {
  for (Window& window : windows) {
    if (window.from == from && window.stop == stop && window.changes == changes) {
      window.lastUse = ++uses;
      return window;
    }
  }
  Window& window = windows[0].lastUse <= windows[1].lastUse ? windows[0] : windows[1];
  window.from = from;
  window.stop = stop;
  window.changes = changes;
  window.lastUse = ++uses;
  window.cells.clear();
  const std::size_t room = 2 * static_cast<std::size_t>(filledCount) + 16;
  if (window.cells.capacity() < static_cast<std::size_t>(filledCount) + 1) window.cells.reserve(room);
  for (int row = NextRow(0, rows); row < rows; row = NextRow(row + 1, rows))
    ForEachInRow(row, from, stop, [&](int col) { window.cells.push_back(Cell{row, col}); });
  return window;
}

void FilledCells::SetBit(std::uint64_t* bits, int index, bool on) {
  std::uint64_t& word = bits[index / kBits];
  const std::uint64_t bit = std::uint64_t{1} << (index % kBits);
  word = on ? word | bit : word & ~bit;
}

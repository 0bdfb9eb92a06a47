/*
 * Keeps a table of block pointers and, beside it, a bit mask of filled neighbours for each cell.
 * Set changes the table and then brings the masks, the change count and the column-band stamps up
 * to date.
 */
#include "objects/BlockGrid.h"

namespace {

int AtLeastZero(int v) { return v < 0 ? 0 : v; }

}  // namespace

BlockGrid::BlockGrid(int rowCount, int colCount)
    : rows(AtLeastZero(rowCount)),
      cols(AtLeastZero(colCount)),
      cells(static_cast<std::size_t>(rows) * cols, nullptr),
      around(cells.size(), 0),
      bandChanges(static_cast<std::size_t>(cols / kBandCols + 1), 0) {}

void BlockGrid::Set(std::size_t cell, Block* block) {
  // Past this check the grid has cells, so `cols` is above 0 for the divisions below.
  if (cell >= cells.size() || cells[cell] == block) return;
  const bool had = cells[cell] != nullptr;
  cells[cell] = block;
  const bool has = block != nullptr;
  const int row = static_cast<int>(cell / cols);
  const int col = static_cast<int>(cell % cols);
  if (had != has) {
    NoteAround(row, col, has);
    changes += 1;
  }
  StampBands(col);
}

// Each neighbour sees the cell at the opposite offset.
void BlockGrid::NoteAround(int row, int col, bool filled) {
  for (int dr = -1; dr <= 1; ++dr) {
    for (int dc = -1; dc <= 1; ++dc) {
      const int r = row + dr;
      const int c = col + dc;
      if (r < 0 || r >= rows || c < 0 || c >= cols) continue;
      // For the neighbour below (dr 1, dc 0) this is bit 0 * 3 + 1 = 1, its upper cell.
      const auto bit = static_cast<std::uint16_t>(1u << ((1 - dr) * 3 + (1 - dc)));
      std::uint16_t& note = around[static_cast<std::size_t>(r) * cols + c];
      note = static_cast<std::uint16_t>(filled ? note | bit : note & ~bit);
    }
  }
}

// The bands of the columns whose notes (or whose neighbours' blocks) changed.
void BlockGrid::StampBands(int col) {
  int lastBand = -1;
  for (int c = col - 1; c <= col + 1; ++c) {
    // For col 8, columns 7, 8 and 9 give bands 0, 1 and 1, so band 1 is stamped once.
    if (c < 0 || c >= cols || c / kBandCols == lastBand) continue;
    lastBand = c / kBandCols;
    bandChanges[static_cast<std::size_t>(lastBand)] += 1;
  }
}

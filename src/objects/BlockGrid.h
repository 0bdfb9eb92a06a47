#pragma once
// Where the blocks stand for the balls: a rows x cols table of block pointers
// (the blocks are not ours), row-major, which also notes for each cell which
// of the 3 x 3 cells around it hold a block, so a ball far from every block
// skips its scan and a ball near one looks only at the filled cells.

#include <cstddef>
#include <cstdint>
#include <vector>

class Block;

class BlockGrid {
 public:
  // Columns per band of the change stamps (see ChangesNear).
  static constexpr int kBandCols = 8;

  BlockGrid(int rows, int cols);

  int Rows() const { return rows; }
  int Cols() const { return cols; }
  std::size_t Size() const { return cells.size(); }

  // The block in cell `cell` (row * cols + col); none past the end.
  Block* At(std::size_t cell) const { return cell < cells.size() ? cells[cell] : nullptr; }
  // Files `block` (or none) in cell `cell`; ignored past the end.
  void Set(std::size_t cell, Block* block);
  // Which of the 3 x 3 cells around the in-grid cell (row, col) hold a block:
  // bit (dr + 1) * 3 + (dc + 1) for the cell (row + dr, col + dc).
  std::uint16_t FilledAround(int row, int col) const { return around[static_cast<std::size_t>(row) * cols + col]; }
  // True when no cell of the 3 x 3 around (row, col) holds a block; false
  // for a cell outside the grid (nothing is known there).
  bool NoneAround(int row, int col) const {
    if (row < 0 || row >= rows || col < 0 || col >= cols) return false;
    return FilledAround(row, col) == 0;
  }
  // True when no cell of rows firstRow..lastRow, columns firstCol..lastCol
  // has a block in the 3 x 3 around it; false when any lies outside the grid.
  bool NoneAroundAll(int firstRow, int lastRow, int firstCol, int lastCol) const {
    if (firstRow < 0 || lastRow >= rows || firstCol < 0 || lastCol >= cols) return false;
    for (int r = firstRow; r <= lastRow; ++r) {
      const std::uint16_t* line = around.data() + static_cast<std::size_t>(r) * cols;
      for (int c = firstCol; c <= lastCol; ++c)
        if (line[c] != 0) return false;
    }
    return true;
  }
  // Counts the changes of which cells hold a block, so that a ball may keep
  // what it learnt about the empty cells around it until the next change.
  std::uint64_t Changes() const { return changes; }
  // The changes that reached the 3 x 3 cells around the columns of `band`
  // (col / kBandCols, inside the grid), a block taking another's place
  // included: a ball that knows a stretch of cells keeps it while the stamps
  // of its bands stay the same. Never falls.
  std::uint32_t ChangesNear(int band) const { return bandChanges[static_cast<std::size_t>(band)]; }

 private:
  void NoteAround(int row, int col, bool filled);
  void StampBands(int col);

  int rows;
  int cols;
  std::vector<Block*> cells;
  // The 3 x 3 notes of each cell; two bytes keep the table small enough for
  // the cache as hundreds of balls look it up.
  std::vector<std::uint16_t> around;
  std::vector<std::uint32_t> bandChanges;
  std::uint64_t changes = 0;
};

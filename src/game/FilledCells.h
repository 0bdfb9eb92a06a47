#pragma once
// Which cells of a rows x cols grid hold something, one bit a cell, so the
// per-frame walks over a large and mostly empty block grid visit only the
// blocks, in the same row-by-row, left-to-right order as a walk over every cell.

#include <bit>
#include <cstdint>
#include <vector>

class FilledCells {
 public:
  void Reset(int rows, int cols);
  void Mark(int row, int col, bool filled);
  // The first filled column of `row` from `from` (at least 0) on, or `stop`
  // when there is none before it.
  int Next(int row, int from, int stop) const {
    if (row < 0 || row >= rows) return stop;
    if (from < 0) from = 0;
    const std::uint64_t* line = words.data() + static_cast<std::size_t>(row) * wordsPerRow;
    for (int w = from / kBits; w < wordsPerRow && w * kBits < stop; ++w) {
      std::uint64_t bits = line[w];
      if (w == from / kBits) bits &= ~std::uint64_t{0} << (from % kBits);
      if (bits == 0) continue;
      const int col = w * kBits + std::countr_zero(bits);
      return col < stop ? col : stop;
    }
    return stop;
  }

 private:
  static constexpr int kBits = 64;
  int rows = 0;
  int cols = 0;
  int wordsPerRow = 0;
  std::vector<std::uint64_t> words;
};

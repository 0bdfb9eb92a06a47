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
    return FirstBit(words.data() + static_cast<std::size_t>(row) * wordsPerRow, wordsPerRow, from, stop);
  }
  // The first row from `from` (at least 0) on with a filled cell, or `stop`
  // when there is none before it.
  int NextRow(int from, int stop) const {
    return FirstBit(filledRows.data(), static_cast<int>(filledRows.size()), from, stop);
  }

 private:
  static constexpr int kBits = 64;

  // The index of the first set bit in [from, stop) of `count` words, or `stop`.
  static int FirstBit(const std::uint64_t* bits, int count, int from, int stop) {
    if (from < 0) from = 0;
    const int endWord = (stop + kBits - 1) / kBits < count ? (stop + kBits - 1) / kBits : count;
    int w = from / kBits;
    if (from >= stop || w >= endWord) return stop;
    std::uint64_t word = bits[w] & (~std::uint64_t{0} << (from % kBits));
    while (word == 0) {
      if (++w >= endWord) return stop;
      word = bits[w];
    }
    const int index = w * kBits + std::countr_zero(word);
    return index < stop ? index : stop;
  }
  static void SetBit(std::uint64_t* bits, int index, bool on);

  int rows = 0;
  int cols = 0;
  int wordsPerRow = 0;
  std::vector<std::uint64_t> words;       // rows x wordsPerRow, a bit per cell
  std::vector<int> rowCounts;             // filled cells of each row
  std::vector<std::uint64_t> filledRows;  // a bit per row that has any
};

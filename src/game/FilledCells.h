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
  // The first row from `from` (at least 0) on with a filled cell, or `stop`
  // when there is none before it.
  int NextRow(int from, int stop) const {
    return FirstBit(filledRows.data(), static_cast<int>(filledRows.size()), from, stop);
  }
  // Calls visit(col) for every filled column of `row` in from..stop-1, left to
  // right. The table is read afresh after each visit, so a cell that the visit
  // fills further on is met, as in a walk that reads each cell in turn.
  template <typename Visit>
  void ForEachInRow(int row, int from, int stop, Visit visit) const {
    if (row < 0 || row >= rows) return;
    if (from < 0) from = 0;
    if (stop > cols) stop = cols;
    if (from >= stop) return;
    const std::uint64_t* line = words.data() + static_cast<std::size_t>(row) * wordsPerRow;
    const int lastWord = (stop - 1) / kBits;
    for (int w = from / kBits; w <= lastWord; ++w) {
      const int base = w * kBits;
      std::uint64_t word = line[w];
      if (base < from) word &= ~std::uint64_t{0} << (from - base);
      while (word != 0) {
        const int offset = std::countr_zero(word);
        if (base + offset >= stop) return;
        visit(base + offset);
        word = line[w] & ((~std::uint64_t{0} << offset) << 1);  // the bits after this one, as they are now
      }
    }
  }

  // Calls visit(row, col) for every filled cell in columns from..stop-1 of
  // every row, in the order of the walks above. The cells of the last two
  // windows walked are kept in a list until the table changes, so that walks
  // between changes visit only them; when a visit changes the table, the walk
  // goes on through the bits from the next cell, reading them afresh.
  template <typename Visit>
  void ForEachInWindow(int from, int stop, Visit visit) {
    const Window& window = WindowOf(from, stop);
    const std::uint64_t before = changes;
    for (std::size_t k = 0; k < window.cells.size(); ++k) {
      const Cell cell = window.cells[k];
      visit(cell.row, cell.col);
      if (changes == before) continue;
      ForEachInRow(cell.row, cell.col + 1, stop, [&](int col) { visit(cell.row, col); });
      for (int row = NextRow(cell.row + 1, rows); row < rows; row = NextRow(row + 1, rows))
        ForEachInRow(row, from, stop, [&](int col) { visit(row, col); });
      return;
    }
  }

 private:
  static constexpr int kBits = 64;

  struct Cell {
    int row;
    int col;
  };
  struct Window {
    int from = 0;
    int stop = 0;
    std::uint64_t changes = ~std::uint64_t{0};  // of the table when listed; never at first
    std::uint64_t lastUse = 0;
    std::vector<Cell> cells;
  };
  const Window& WindowOf(int from, int stop);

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
  int filledCount = 0;
  std::uint64_t changes = 0;  // of any bit, since the start
  std::uint64_t uses = 0;     // of the windows' lists
  Window windows[2];
};

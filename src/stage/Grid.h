#pragma once
// A rows x cols table of values in one block of memory, indexed [row][column]
// through At(r, c); cells outside it are refused by Contains.

#include <cstddef>
#include <vector>

template <typename T>
class Grid {
 public:
  // Gives the grid its size and sets every cell to 0.
  void Resize(int newRows, int newCols) {
    rows = newRows > 0 ? newRows : 0;
    cols = newCols > 0 ? newCols : 0;
    cells.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), T{});
  }

  bool Contains(int r, int c) const { return r >= 0 && c >= 0 && r < rows && c < cols; }
  T& At(int r, int c) { return cells[Index(r, c)]; }
  const T& At(int r, int c) const { return cells[Index(r, c)]; }

 private:
  std::size_t Index(int r, int c) const {
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c);
  }

  int rows = 0;
  int cols = 0;
  std::vector<T> cells;
};

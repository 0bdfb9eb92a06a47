#pragma once
// Small helpers the enemy and all its pattern families share.

#include <cstddef>

namespace patterns {

// Float to int toward zero; values no position or size can have (NaN, beyond a
// billion) become a value far outside every field instead of undefined behaviour.
inline int TruncOrFar(float v) {
  if (!(v > -1.0e9f && v < 1.0e9f)) return -1000000000;
  return static_cast<int>(v);
}

// The row of a pattern table that belongs to `pattern`, or null.
template <typename Row, std::size_t N>
const Row* RowFor(const Row (&table)[N], int pattern) {
  for (const Row& row : table) {
    if (row.pattern == pattern) return &row;
  }
  return nullptr;
}

// The index of `pattern`'s row in a pattern table, or -1.
template <typename Row, std::size_t N>
int IndexFor(const Row (&table)[N], int pattern) {
  const Row* row = RowFor(table, pattern);
  return row != nullptr ? static_cast<int>(row - table) : -1;
}

}  // namespace patterns

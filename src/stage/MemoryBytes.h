#pragma once
// Bytes from memory, for tests and the fuzzer. Does not own the memory.

#include <cstddef>

#include "stage/ByteSource.h"

class MemoryBytes : public ByteSource {
 public:
  MemoryBytes(const unsigned char* data, std::size_t length) : data(data), length(length) {}

  int Next() override { return position < length ? data[position++] : kEnd; }

 private:
  const unsigned char* data;
  std::size_t length;
  std::size_t position = 0;
};

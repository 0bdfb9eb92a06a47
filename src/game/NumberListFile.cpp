/*
 * Turns a stream of separated numbers into ints, one character at a time, closing a field at a
 * separator or once it is full.
 */
#include "game/NumberListFile.h"

#include <cstdlib>

#include "platform/Platform.h"

namespace {
constexpr int kFieldChars = 5;
}

int NumberListFile::Read(const char* path, int* values, int capacity) {
  const int file = FileRead_open(path, 0);
  if (file == 0) return -1;
  int stored = 0;
  char field[kFieldChars + 1] = {};
  int length = 0;
  for (;;) {
    const int byte = FileRead_getc(file);
    if (byte < 0 || byte == 0xFF) break;  // the end of the file drops an open field
    const bool separator = byte == ',' || byte == '\n';
    if (!separator) field[length++] = static_cast<char>(byte);
    if (separator || length == kFieldChars) {
      field[length] = '\0';
      // Two separators in a row store a 0, as atoi gives 0 for an empty field.
      if (stored < capacity) values[stored++] = std::atoi(field);
      length = 0;
    }
  }
  FileRead_close(file);
  return stored;
}

#include "stage/FileBytes.h"

#include "platform/Platform.h"

FileBytes::FileBytes(const char* path) : handle(FileRead_open(path, 0)) {}

FileBytes::~FileBytes() {
  if (IsOpen()) FileRead_close(handle);
}

int FileBytes::Next() {
  if (!IsOpen()) return kEnd;
  const int b = FileRead_getc(handle);
  return b < 0 ? kEnd : (b & 0xFF);
}

#include "stage/FileBytes.h"

#include "platform/Platform.h"

// A stage may go without any of its files, so a missing one is no failed load.
FileBytes::FileBytes(const char* path) : handle(FileRead_openOptional(path)) {}

FileBytes::~FileBytes() {
  if (IsOpen()) FileRead_close(handle);
}

int FileBytes::Next() {
  if (!IsOpen()) return kEnd;
  const int b = FileRead_getc(handle);
  return b < 0 ? kEnd : (b & 0xFF);
}

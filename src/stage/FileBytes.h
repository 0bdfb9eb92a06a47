#pragma once
// Bytes of a data file read through the platform one at a time; the file is
// closed when this goes.

#include "stage/ByteSource.h"

class FileBytes : public ByteSource {
 public:
  explicit FileBytes(const char* path);
  ~FileBytes() override;
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  bool IsOpen() const { return handle > 0; }
  int Next() override;

 private:
  int handle = 0;
};

#pragma once
// Splits the bytes of a stage file into records of a fixed number of fields:
// the first line is a header; a comma and a line feed both end a field; a CR
// stays in its field; 0xFF or the end of the bytes ends reading, and a record
// whose last field is unterminated is dropped. A field longer than
// Record::kFieldBytes keeps its first bytes and drops the rest.

#include <functional>

#include "stage/ByteSource.h"
#include "stage/Record.h"

class RecordReader {
 public:
  using Sink = std::function<void(int index, const Record& record)>;

  // fieldCount is clamped to 1..Record::kMaxFields. Calls sink for every
  // complete record, numbered from 0; returns how many there were.
  static int Read(ByteSource& bytes, int fieldCount, const Sink& sink);

 private:
  static bool SkipHeader(ByteSource& bytes);
};

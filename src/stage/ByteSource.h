#pragma once
// Where the stage-file reader takes its bytes from: a data file through the
// platform, or a block of memory (tests and the fuzzer).

class ByteSource {
 public:
  static constexpr int kEnd = -1;

  virtual ~ByteSource() = default;
  // The next byte (0..255), or kEnd once the bytes are used up.
  virtual int Next() = 0;
};

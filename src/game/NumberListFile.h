#pragma once
// Reads a data file that is one stream of small integers separated by ',' or
// '\n' (the stage tables and the time limits). A field holds at most five
// characters; a field still open at the end of the file is dropped.

class NumberListFile {
 public:
  // Fills values[0..capacity) in order and returns how many were stored,
  // or -1 when the file is missing (the table is then left as it was).
  static int Read(const char* path, int* values, int capacity);
};

#pragma once
// state.dat: the five settings as signed 32-bit little-endian integers
// (window mode, frame-rate display, music, sound effects, confirm/cancel).

#include "app/Scene.h"

class StateFile {
 public:
  static constexpr const char* kPath = "state.dat";
  static constexpr int kBytes = 4 * Setting::kCount;

  // Fills all five values. Values the file does not hold in full take the
  // defaults. Returns 0, or -1 when the file is missing or shorter than 20 bytes.
  static int Read(int settings[Setting::kCount]);

  // Replaces state.dat as a whole, never leaving it half-written. 0; -1 when
  // nothing was written; kWrittenNotSynced when it was but may not survive a power cut.
  static int Write(const int settings[Setting::kCount]);

  static void Encode(const int settings[Setting::kCount], unsigned char (&bytes)[kBytes]);

  // Removes temporaries that an interrupted write left behind.
  static void RemoveStaleTemporaries();
};

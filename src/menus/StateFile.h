#pragma once
// state.dat: the five settings as signed 32-bit little-endian integers
// (window mode, frame-rate display, music, sound effects, confirm/cancel).

class StateFile {
 public:
  static constexpr int kCount = 5;
  static constexpr int kBytes = 4 * kCount;

  // Where each setting sits; each is 0 or 1, and 0 is the first choice shown.
  enum Setting : int {
    kWindowed = 0,     // 1 window, 0 full screen
    kFrameRateHidden,  // 1 hides the frame-rate display
    kMusicOff,
    kEffectsOff,
    kConfirm,  // the settings screen's last row: 0 confirm, 1 cancel
  };

  // A fresh game: in a window, frame rate hidden, music and effects on, confirm.
  static constexpr int kDefaults[kCount] = {1, 1, 0, 0, 0};

  // Fills all five values. Values the file does not hold in full take the
  // defaults. Returns 0, or -1 when the file is missing or shorter than 20 bytes.
  static int Read(int settings[kCount]);

  // Replaces state.dat as a whole, never leaving it half-written. 0; -1 when
  // nothing was written; kWrittenNotSynced when it was but may not survive a power cut.
  static int Write(const int settings[kCount]);

  // Removes temporaries that an interrupted write left behind.
  static void RemoveStaleTemporaries();
};

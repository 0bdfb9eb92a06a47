#pragma once
// Reads the 50 clear flags of a save slot ("save1.dat" for slot 0 up to
// "save5.dat" for slot 4). Entries a short file does not hold in full are 0,
// that is not cleared.

class SaveFileReader {
 public:
  static constexpr int kStageCount = 50;
  static constexpr int kSlotCount = 5;

  // Returns 0; -1 when the slot lies outside 0..4 or its file cannot be
  // opened, leaving `clears` as it was.
  static int Read(int slot, int clears[kStageCount]);
};

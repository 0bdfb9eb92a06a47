#pragma once
// Which stage each save slot played last, so the stage select can take the
// player back to it. Kept beside the save files in "lastplayed.txt", one line
// per slot (slot 0 first): the stage number, 0 when none is known. The file is
// the game's own; the save files stay as they are.

class LastPlayed {
 public:
  static constexpr int kSlotCount = 5;
  static constexpr const char* kPath = "lastplayed.txt";

  // The stage slot `slot` played last (1..50), or 0 when none is known or the
  // file cannot be read.
  static int Read(int slot);
  // Notes `stage` for `slot`, keeping the other slots' stages; false when the
  // file cannot be written (it is then left as it was).
  static bool Write(int slot, int stage);
  // The five stages in `text` (a line each; anything not a stage number reads as 0).
  static void Parse(const char* text, int size, int (&stages)[kSlotCount]);
};

#pragma once
// The save slots: "save1.dat" ... "save5.dat", each 50 little-endian int32
// clear flags (1 = cleared), 200 bytes, nothing else.

class SaveFile {
 public:
  static constexpr int kSlotCount = 5;
  static constexpr int kEntries = 50;
  static constexpr int kBytes = kEntries * 4;

  enum Status { Ok = 0, ReadError = -1, WriteError = -2 };

  // File name of a slot 0..4, or nullptr for any other slot.
  static const char* PathFor(int slot);

  // Marks `stage` (1..50) as cleared in the slot's file and leaves the file's
  // other entries as they were; `flags` receives the 50 entries. A missing file
  // counts as 50 zeros and is created. The file is replaced as a whole, so a
  // failed or cut-off write leaves the old content; an unchanged file is not
  // rewritten.
  static Status RecordClear(int slot, int stage, int (&flags)[kEntries]);

  // Reads the slot's 50 entries; entries a short file does not hold in full
  // are 0. Returns 0, or -1 when the slot lies outside 0..4, or its file is
  // missing, cannot be opened or fails part-way, leaving `clears` as it was.
  static int ReadClears(int slot, int (&clears)[kEntries]);

  // Removes temporaries that an interrupted write of any slot left behind.
  static void RemoveStaleTemporaries();

  // Decodes up to 50 entries from `size` bytes; entries not covered by whole
  // four-byte values are 0.
  static void Decode(const unsigned char* bytes, int size, int (&flags)[kEntries]);
  static void Encode(const int (&flags)[kEntries], unsigned char (&bytes)[kBytes]);
};

/*
 * Loads a save slot by finding its path, reading the bytes and decoding them into flags.
 */
#include "menus/SaveFileReader.h"

#include "game/SaveFile.h"
#include "platform/Platform.h"

int SaveFileReader::Read(int slot, int clears[kStageCount]) {
  const char* path = SaveFile::PathFor(slot);
  if (path == nullptr) return -1;
  unsigned char bytes[SaveFile::kBytes] = {};
  const int got = ReadSmallFile(path, bytes, sizeof bytes);
  if (got < 0) return -1;
  int flags[SaveFile::kEntries];
  SaveFile::Decode(bytes, got, flags);
  // Only the first 50 decoded entries are handed on.
  for (int i = 0; i < kStageCount; i++) clears[i] = flags[i];
  return 0;
}

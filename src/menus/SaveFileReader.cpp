#include "menus/SaveFileReader.h"

#include <cstdio>

#include "menus/LittleEndian.h"
#include "platform/Platform.h"

int SaveFileReader::Read(int slot, int clears[kStageCount]) {
  if (slot < 0 || slot >= kSlotCount) return -1;
  char path[16];
  std::snprintf(path, sizeof path, "save%d.dat", slot + 1);
  unsigned char bytes[4 * kStageCount] = {};
  const int got = ReadSmallFile(path, bytes, sizeof bytes);
  if (got < 0) return -1;
  for (int i = 0; i < kStageCount; i++) {
    clears[i] = 4 * (i + 1) <= got ? LittleEndian::ReadInt(bytes + 4 * i) : 0;
  }
  return 0;
}

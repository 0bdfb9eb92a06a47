#include "game/SaveFile.h"

#include <cerrno>

#include "game/LittleEndian.h"
#include "platform/Platform.h"

namespace {
const char* const kPaths[SaveFile::kSlotCount] = {"save1.dat", "save2.dat", "save3.dat",
                                                  "save4.dat", "save5.dat"};
}

const char* SaveFile::PathFor(int slot) {
  return slot >= 0 && slot < kSlotCount ? kPaths[slot] : nullptr;
}

void SaveFile::Decode(const unsigned char* bytes, int size, int (&flags)[kEntries]) {
  for (int i = 0; i < kEntries; ++i) {
    flags[i] = 4 * i + 4 <= size ? LittleEndian::ReadInt(bytes + 4 * i) : 0;
  }
}

void SaveFile::Encode(const int (&flags)[kEntries], unsigned char (&bytes)[kBytes]) {
  for (int i = 0; i < kEntries; ++i) LittleEndian::WriteInt(bytes + 4 * i, flags[i]);
}

void SaveFile::RemoveStaleTemporaries() {
  for (const char* path : kPaths) ::RemoveStaleTemporaries(path);
}

int SaveFile::ReadClears(int slot, int (&clears)[kEntries]) {
  const char* path = PathFor(slot);
  if (path == nullptr) return -1;
  unsigned char bytes[kBytes] = {};
  const int got = ReadSmallFile(path, bytes, sizeof bytes);
  if (got < 0) return -1;
  Decode(bytes, got, clears);
  return 0;
}

SaveFile::Status SaveFile::RecordClear(int slot, int stage, int (&flags)[kEntries]) {
  for (int& flag : flags) flag = 0;
  const char* path = PathFor(slot);
  if (path == nullptr || stage < 1 || stage > kEntries) return ReadError;

  // Another game on the same folder may be clearing too: the read, the merge
  // and the replacement happen under one lock, so its clear is kept in ours.
  const PlayerFilesLock lock;
  if (!lock.MayWrite()) return WriteError;  // written on a later try, merged with the other's
  // One byte more than a save holds tells an exact file from a longer one.
  unsigned char bytes[kBytes + 1] = {};
  errno = 0;
  const int size = ReadSmallFile(path, bytes, sizeof bytes);
  // A missing file starts as 50 zeros; one that exists but cannot be read, or
  // whose read fails part-way, is left alone, so its clears are never overwritten.
  if (size == kReadFailed || (size < 0 && errno != ENOENT)) return ReadError;
  if (size > 0) Decode(bytes, size, flags);

  if (size == kBytes && flags[stage - 1] == 1) return Ok;  // nothing would change
  flags[stage - 1] = 1;
  unsigned char out[kBytes];
  Encode(flags, out);
  return WriteFileAtomically(path, out, sizeof out) == 0 ? Ok : WriteError;
}

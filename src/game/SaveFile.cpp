#include "game/SaveFile.h"

#include <cerrno>
#include <cstdint>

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
    flags[i] = 0;
    if (4 * i + 4 > size) continue;
    const unsigned char* b = bytes + 4 * i;
    const std::uint32_t value = static_cast<std::uint32_t>(b[0]) |
                                static_cast<std::uint32_t>(b[1]) << 8 |
                                static_cast<std::uint32_t>(b[2]) << 16 |
                                static_cast<std::uint32_t>(b[3]) << 24;
    flags[i] = static_cast<std::int32_t>(value);
  }
}

void SaveFile::Encode(const int (&flags)[kEntries], unsigned char (&bytes)[kBytes]) {
  for (int i = 0; i < kEntries; ++i) {
    const std::uint32_t value = static_cast<std::uint32_t>(flags[i]);
    for (int k = 0; k < 4; ++k) bytes[4 * i + k] = static_cast<unsigned char>(value >> (8 * k));
  }
}

SaveFile::Status SaveFile::RecordClear(int slot, int stage, int (&flags)[kEntries]) {
  for (int& flag : flags) flag = 0;
  const char* path = PathFor(slot);
  if (path == nullptr || stage < 1 || stage > kEntries) return ReadError;

  // One byte more than a save holds tells an exact file from a longer one.
  unsigned char bytes[kBytes + 1] = {};
  errno = 0;
  const int size = ReadSmallFile(path, bytes, sizeof bytes);
  // A missing file starts as 50 zeros; one that exists but cannot be read is
  // left alone, so its clears are never overwritten.
  if (size < 0 && errno != ENOENT) return ReadError;
  if (size > 0) Decode(bytes, size, flags);

  if (size == kBytes && flags[stage - 1] == 1) return Ok;  // nothing would change
  flags[stage - 1] = 1;
  unsigned char out[kBytes];
  Encode(flags, out);
  return WriteFileAtomically(path, out, sizeof out) == 0 ? Ok : WriteError;
}

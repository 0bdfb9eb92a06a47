/*
 * Loads and replaces the settings file through a fixed-size buffer, converting each value with
 * LittleEndian. Write encodes first, so the lock is held only for the permission check and the
 * replacement.
 */
#include "menus/StateFile.h"

#include "game/LittleEndian.h"
#include "platform/Platform.h"

int StateFile::Read(int settings[Setting::kCount]) {
  unsigned char bytes[kBytes] = {};
  const int got = ReadSmallFile(kPath, bytes, sizeof bytes);
  // A failed read counts as no values. With 10 bytes, 10 / 4 = 2 values come from the file and the
  // rest are defaults.
  const int whole = got < 0 ? 0 : got / 4;
  for (int i = 0; i < Setting::kCount; i++) {
    settings[i] = i < whole ? LittleEndian::ReadInt(bytes + 4 * i) : Setting::kDefaults[i];
  }
  return got == kBytes ? 0 : -1;
}

void StateFile::Encode(const int settings[Setting::kCount], unsigned char (&bytes)[kBytes]) {
  for (int i = 0; i < Setting::kCount; i++) LittleEndian::WriteInt(bytes + 4 * i, settings[i]);
}

int StateFile::Write(const int settings[Setting::kCount]) {
  unsigned char bytes[kBytes];
  Encode(settings, bytes);
  const PlayerFilesLock lock;  // never between another game's read and write
  if (!lock.MayWrite()) return -1;
  return WriteFileAtomically(kPath, bytes, sizeof bytes);
}

void StateFile::RemoveStaleTemporaries() { ::RemoveStaleTemporaries(kPath); }

/*
 * Fills a player's folder with whichever save slots and settings file it lacks, sorting each path
 * into created or failed. One failed write does not stop the rest.
 */
#include "app/FirstStart.h"

#include "game/SaveFile.h"
#include "menus/StateFile.h"
#include "platform/Platform.h"
#include "platform/files/PlayerFolder.h"

namespace {

constexpr const char* kStatePath = "state.dat";

// Encodes an all-zero table through SaveFile, so a new slot has the same format as a saved one.
bool WriteEmptySlot(const char* path) {
  const int noneCleared[SaveFile::kEntries] = {};
  unsigned char bytes[SaveFile::kBytes];
  SaveFile::Encode(noneCleared, bytes);
  return WriteFileAtomically(path, bytes, sizeof bytes) == 0;
}

bool WriteDefaultSettings() {
  int settings[Setting::kCount];
  StateFile::Read(settings);  // the file is missing, so these are the defaults
  return StateFile::Write(settings) == 0;
}

void Note(const char* path, bool written, std::vector<std::string>& created, std::vector<std::string>& failed) {
  (written ? created : failed).push_back(path);
}

}  // namespace

std::vector<std::string> CreateMissingPlayerFiles(std::vector<std::string>& failed) {
  std::vector<std::string> created;
  // Taken before the first existence check and held until return, so no other holder of the lock
  // can create a file between the check and the write.
  const PlayerFilesLock lock;  // a game starting beside this one may be writing them
  for (int slot = 0; slot < SaveFile::kSlotCount; ++slot) {
    const char* path = SaveFile::PathFor(slot);
    if (!platform::PathExists(path)) Note(path, WriteEmptySlot(path), created, failed);
  }
  if (!platform::PathExists(kStatePath)) Note(kStatePath, WriteDefaultSettings(), created, failed);
  return created;
}

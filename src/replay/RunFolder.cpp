/*
 * Fills a temporary folder with the data link, one save file per slot and the settings, then
 * enters it. The && chain stops at the first step that fails, so the folder is entered only when
 * complete, and `ok` holds only if entering worked too.
 */
#include "replay/RunFolder.h"

#include <algorithm>

#include "app/Scene.h"
#include "game/SaveFile.h"
#include "menus/StateFile.h"

RunFolder::RunFolder(const std::string& dataDir, int slot, const std::vector<int>& clearedStages,
                     const std::vector<int>& settings) {
  ok = folder.Link("data", dataDir) && WriteSaves(slot, clearedStages) && WriteSettings(settings) &&
       folder.Enter();
}

// Every slot starts empty but `slot`, which holds `clearedStages`.
bool RunFolder::WriteSaves(int slot, const std::vector<int>& clearedStages) {
  for (int i = 0; i < SaveFile::kSlotCount; ++i) {
    int flags[SaveFile::kEntries] = {};
    if (i == slot) {
      for (int stage : clearedStages) {
        // Stage n is entry n - 1; a number outside 1..kEntries would write past `flags`, so it is
        // skipped.
        if (stage >= 1 && stage <= SaveFile::kEntries) flags[stage - 1] = 1;
      }
    }
    unsigned char bytes[SaveFile::kBytes];
    SaveFile::Encode(flags, bytes);
    if (!folder.Write(SaveFile::PathFor(i), bytes, sizeof bytes)) return false;
  }
  return true;
}

// The replay's five settings, or the defaults when it names none.
bool RunFolder::WriteSettings(const std::vector<int>& settings) {
  int values[Setting::kCount];
  std::copy(std::begin(Setting::kDefaults), std::end(Setting::kDefaults), values);
  // Only a list of exactly kCount values replaces the defaults; a longer one would overrun
  // `values`.
  if (settings.size() == Setting::kCount) std::copy(settings.begin(), settings.end(), values);
  unsigned char bytes[StateFile::kBytes];
  StateFile::Encode(values, bytes);
  return folder.Write(StateFile::kPath, bytes, sizeof bytes);
}

#pragma once
// A throwaway working folder for one run: `data` links to the chosen data
// folder, and the save and settings files start as the replay says.

#include <string>
#include <vector>

#include "platform/files/TempFolder.h"

class RunFolder {
 public:
  RunFolder(const std::string& dataDir, int slot, const std::vector<int>& clearedStages,
            const std::vector<int>& settings);

  bool Ok() const { return ok; }
  // Leaves the folder and moves it to `target` (which must not exist) instead
  // of deleting it; false when it could not be moved.
  bool KeepAs(const std::string& target) { return folder.KeepAs(target); }

 private:
  TempFolder folder{"lumivane-run"};
  bool ok = false;

  bool WriteSaves(int slot, const std::vector<int>& clearedStages);
  bool WriteSettings(const std::vector<int>& settings);
};

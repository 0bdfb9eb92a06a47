#pragma once
// A throwaway working folder for one run: `data` links to the chosen data
// folder, and the save and settings files start as the replay says.

#include <string>
#include <vector>

class RunFolder {
 public:
  RunFolder(const std::string& dataDir, int slot, const std::vector<int>& clearedStages,
                const std::vector<int>& settings);
  ~RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  bool Ok() const { return ok; }
  const std::string& Path() const { return path; }
  // Leaves the folder and moves it to `target` (which must not exist) instead
  // of deleting it; false when it could not be moved.
  bool KeepAs(const std::string& target);

 private:
  std::string path;
  std::string previousDir;
  bool ok = false;

  void Leave();
};

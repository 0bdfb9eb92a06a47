// Platform layer: facade.
#pragma once
// Loads that found nothing: a misspelt or missing picture, sound or data file
// would otherwise just draw or play nothing. The SDL2 mode names each failed
// path once on stderr; the deterministic mode keeps every failure, so that
// tools can fail a run that met one.

#include <set>
#include <string>
#include <vector>

namespace platform {

class FailedLoads {
 public:
  // `what` says what was loaded ("picture", "sound", "data file").
  void Note(const char* what, const char* path, bool deterministic);
  const std::vector<std::string>& Paths() const { return paths; }
  void Clear();

 private:
  std::vector<std::string> paths;  // every failure in the deterministic mode
  std::set<std::string> told;      // paths already named on stderr
};

}  // namespace platform

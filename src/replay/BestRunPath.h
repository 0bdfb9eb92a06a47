#pragma once
// Where a stage's kept best run lives: "FOLDER/stageN-best.replay", or
// "FOLDER/stageN-best-assisted.replay" for a run at an assisted pace.

#include <string>

inline std::string BestRunPath(const std::string& folder, int stage, bool assisted) {
  return folder + "/stage" + std::to_string(stage) + (assisted ? "-best-assisted.replay" : "-best.replay");
}

#pragma once
// Drives the whole program through a replay frame by frame, in the platform
// mode asked for, inside a scratch folder of its own.

#include <memory>
#include <string>

#include "replay/LoopHook.h"
#include "replay/ReplayFile.h"
#include "platform/PlatformMode.h"
#include "replay/RunFolder.h"

class Appli;

struct RunPlan {
  Replay replay;
  int frameLimit = 0;         // frames stepped at most
  bool tapEnterAfter = false;  // after the replay's input, Enter on every other frame
};

class ProgramRun {
 public:
  ProgramRun(const RunPlan& plan, const std::string& dataDir, PlatformMode mode);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  bool Ok() const { return appli != nullptr; }
  // Steps one frame; false once the program has ended or the limit is reached.
  bool Step();
  int Frame() const { return frame; }
  const Appli& App() const { return *appli; }
  LoopState State() const;

 private:
  const RunPlan& plan;
  RunFolder scratch;
  std::unique_ptr<Appli> appli;
  int frame = 0;
};

// What the frame just stepped showed: "title", "stage N", "staff roll", or "".
std::string SceneLabel(const Appli& appli);

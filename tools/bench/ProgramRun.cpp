/*
 * Runs the whole program for a replay. The constructor prepares the scratch folder, seeds the run,
 * picks the platform mode and only then initializes the program. If the folder or the program
 * fails, appli stays null, so check Ok before using App or State. Each Step feeds in one frame's
 * input and advances one frame.
 */
#include "ProgramRun.h"

#include "ReplayRunner.h"
#include "app/Appli.h"
#include "app/FreshRun.h"
#include "game/Game.h"
#include "app/Scene.h"

namespace {

// Frames count from 1, so frame 1 reads inputs[0]. Past the last input, tapEnterAfter holds Enter
// on even frames only, so that it is released in between.
std::uint8_t InputAt(const RunPlan& plan, int frame) {
  const auto index = static_cast<std::size_t>(frame - 1);
  if (index < plan.replay.inputs.size()) return plan.replay.inputs[index];
  return plan.tapEnterAfter && frame % 2 == 0 ? kReplayEnter : 0;
}

}  // namespace

// The plan is kept by reference and must outlive the run.
ProgramRun::ProgramRun(const RunPlan& runPlan, const std::string& dataDir, PlatformMode mode)
    : plan(runPlan),
      scratch(dataDir, runPlan.replay.slot, runPlan.replay.clearedStages, runPlan.replay.settings) {
  if (!scratch.Ok()) return;
  StartFreshRun(plan.replay.seed);
  SetPlatformMode(mode);
  appli = std::make_unique<Appli>();
  if (appli->Initialize() == -1) {
    appli.reset();
    return;
  }
  HoldBefore(*appli->GetKeyInput(), plan.replay);
  if (plan.replay.start == Replay::Start::Stage) {
    appli->StartAtStage(plan.replay.stage, plan.replay.slot, SettingsOf(plan.replay).data());
    if (plan.replay.onward) appli->StartOnward(plan.replay.onwardPauseCursor, plan.replay.onwardClock);
  }
}

ProgramRun::~ProgramRun() {
  appli.reset();  // closes the window and the sound device before the folder goes
  SetPlatformMode(PlatformMode::Deterministic);
}

bool ProgramRun::Step() {
  if (appli == nullptr || frame >= plan.frameLimit) return false;
  ++frame;
  HoldKeys(InputAt(plan, frame));
  return appli->Step() == Appli::kRunning;
}

LoopState ProgramRun::State() const { return appli->State(); }

// An ending is looked for first, so it wins even if a game still exists.
std::string SceneLabel(const Appli& appli) {
  if (appli.GetEnding() != nullptr) return "staff roll";
  if (appli.GetGame() != nullptr) return "stage " + std::to_string(appli.GetGame()->GetStageNumber());
  if (appli.GetMenu() != nullptr && appli.GetKind() == MenuKind::Title) return "title";
  return "";
}

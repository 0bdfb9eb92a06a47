// Platform layer: browser host.
// The browser's host: the page's animation frames drive the game at a steady
// 60 steps a second, nothing blocks, and the player's folder (an IndexedDB
// mount made by the page before the game starts) is copied into the
// browser's store after every file the game replaces.

#include <emscripten.h>

#include <memory>
#include <utility>

#include "platform/Host.h"
#include "platform/Platform.h"

namespace platform::host {

namespace {

constexpr double kStepMs = 1000.0 / 60.0;
constexpr int kMostStepsPerFrame = 4;  // after a longer stall the steps start again from now

int stepsTaken = 0;

struct FrameLoop {
  std::function<bool()> step;
  std::function<void()> finish;
  double due = -1;  // when the next step is due, on the page's clock
};

void End(FrameLoop* loop) {
  emscripten_cancel_main_loop();
  loop->finish();
  delete loop;
  EM_ASM({ if (Module["gameEnded"]) Module["gameEnded"](); });
}

// One animation frame: as many steps as are due, so 60 a second on any display.
void OnAnimationFrame(void* data) {
  auto* loop = static_cast<FrameLoop*>(data);
  if (WaitingForFocus()) {
    loop->due = -1;
    return;
  }
  const double now = emscripten_get_now();
  if (loop->due < 0 || now - loop->due > kMostStepsPerFrame * kStepMs) loop->due = now;
  // Half a step of slack, so a frame that comes a little early still takes its step.
  for (int steps = 0; steps < kMostStepsPerFrame && now - loop->due > -kStepMs / 2; ++steps) {
    loop->due += kStepMs;
    stepsTaken += 1;
    if (!loop->step()) {
      End(loop);
      return;
    }
  }
}

}  // namespace

void RunFrames(std::function<bool()> step, std::function<void()> finish) {
  auto* loop = new FrameLoop{std::move(step), std::move(finish)};
  emscripten_set_main_loop_arg(OnAnimationFrame, loop, 0, 0);
}

void SleepUntil(std::chrono::steady_clock::time_point) {}

bool FocusWaitBlocks() { return false; }

}  // namespace platform::host

// The steps taken so far, for the page and its tests.
extern "C" EMSCRIPTEN_KEEPALIVE int lumivane_steps() { return platform::host::stepsTaken; }

extern "C" EMSCRIPTEN_KEEPALIVE void lumivane_player_files_not_kept() { printfDx("write error\n"); }

namespace {
const char* replacedFile = "";
}  // namespace

// The file last replaced, for the page to store.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lumivane_replaced_file() { return replacedFile; }

void platform::host::KeepPlayerFiles(const char* path) {
  // Only the page keeps files; the replay runner under node writes straight to disk.
  replacedFile = path;
  EM_ASM({ if (Module["keepPlayerFiles"]) Module["keepPlayerFiles"](UTF8ToString(Module["_lumivane_replaced_file"]())); });
  replacedFile = "";
}

// The page's lock (pre.js) also refuses while this page's copy of the folder
// misses another page's last write, and reads the store in again meanwhile.
bool platform::host::LockPlayerFiles() {
  return EM_ASM_INT({ return Module["lockPlayerFiles"] ? (Module["lockPlayerFiles"]() ? 1 : 0) : 1; }) != 0;
}

void platform::host::UnlockPlayerFiles() {
  EM_ASM({ if (Module["unlockPlayerFiles"]) Module["unlockPlayerFiles"](); });
}

bool platform::host::ClaimPlayerFolder() {
  return EM_ASM_INT({ return Module["anotherTabRuns"] && Module["anotherTabRuns"]() ? 1 : 0; }) == 0;
}

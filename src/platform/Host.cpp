// Platform layer: host.
#include "platform/Host.h"

#include <thread>
#include <utility>

namespace platform::host {

void RunFrames(std::function<bool()> step, std::function<void()> finish) {
  while (step()) {
  }
  finish();
}

void SleepUntil(std::chrono::steady_clock::time_point wake) { std::this_thread::sleep_until(wake); }

bool FocusWaitBlocks() { return true; }

void KeepPlayerFiles() {}

}  // namespace platform::host

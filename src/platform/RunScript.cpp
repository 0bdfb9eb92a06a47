// Platform layer: facade.
#include "platform/RunScript.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "platform/Machine.h"
#include "platform/PlatformMode.h"

using platform::TheMachine;

namespace runscript {

void LogClock(bool on) { TheMachine().clockScript.SetLogging(on); }

std::vector<int> TakeClockLog() { return TheMachine().clockScript.TakeLog(); }

void FeedClock(std::vector<int> readings) { TheMachine().clockScript.Feed(std::move(readings)); }

void StopClockFeed() { TheMachine().clockScript.StopFeed(); }

// In the Sdl mode, once SDL has started, the seed is the low 32 bits of the performance counter.
// Otherwise the generator's own next draw becomes its new seed, so equal starting seeds give equal
// chains of seeds.
std::uint32_t FreshSeed() {
  platform::Machine& m = TheMachine();
  const bool fromMachine = GetPlatformMode() == PlatformMode::Sdl && m.sdlStarted;
  const auto seed = fromMachine ? static_cast<std::uint32_t>(SDL_GetPerformanceCounter())
                                : static_cast<std::uint32_t>(m.random());
  m.random.seed(seed);
  return seed;
}

namespace {

// What a watch inside the game replaced, given back when it ends.
struct BeforeWatch {
  PlatformMode mode = PlatformMode::Sdl;
  int virtualClock = 0;
};
BeforeWatch beforeWatch;

}  // namespace

void BeginWatching(std::uint32_t seed) {
  platform::Machine& m = TheMachine();
  // Taken before the mode and clock change below, because EndWatching restores from it; pair each
  // begin with an end, or a second begin saves the watch's own values.
  beforeWatch = {GetPlatformMode(), m.virtualClock};
  // Without a window (tests) the run stays headless.
  if (GetPlatformMode() == PlatformMode::Sdl) SetPlatformMode(PlatformMode::Watch);
  m.watchReturns = true;
  m.watchStopped = false;
  m.watchFrames = 0;
  m.virtualClock = 0;
  // Drops any feed and log, so a replay must call FeedClock after BeginWatching.
  m.clockScript = {};
  m.input.ReleaseAll();
  m.random.seed(seed);
}

void EndWatching() {
  platform::Machine& m = TheMachine();
  SetPlatformMode(beforeWatch.mode);
  m.watchReturns = false;
  m.watchStopped = false;
  m.virtualClock = beforeWatch.virtualClock;
  m.clockScript = {};
  m.input.ReleaseAll();
  // Comes after the mode is restored, since FreshSeed chooses its source by the current mode.
  FreshSeed();
}

bool WatchStopRequested() { return TheMachine().watchStopped; }

int MakeFolder(const char* path) {
  if (path == nullptr) return -1;
  if (mkdir(path, 0755) == 0) return 0;
  struct stat info {};
  // EEXIST also covers a plain file, so stat confirms a directory; errno is tested first, before
  // stat can change it.
  return errno == EEXIST && stat(path, &info) == 0 && S_ISDIR(info.st_mode) ? 0 : -1;
}

}  // namespace runscript

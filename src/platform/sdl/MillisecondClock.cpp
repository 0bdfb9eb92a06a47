// Platform layer: SDL2 backend.
#include "platform/sdl/MillisecondClock.h"

#include "platform/Host.h"

void MillisecondClock::Start() {
  origin = Steady::now();
  suspendedMs = 0;
}

std::int64_t MillisecondClock::Elapsed() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - origin).count();
}

int MillisecondClock::Now() const { return static_cast<int>(Elapsed() - suspendedMs); }

void MillisecondClock::Sleep(int ms) const {
  if (ms <= 0) return;
  const auto wake = origin + std::chrono::milliseconds(Elapsed() + ms);
  platform::host::SleepUntil(wake);
}

void MillisecondClock::AddSuspended(std::int64_t ms) { suspendedMs += ms; }

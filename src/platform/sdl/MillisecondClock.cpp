// Platform layer: SDL2 backend.
#include "platform/sdl/MillisecondClock.h"

#include "platform/Host.h"

void MillisecondClock::Start() {
  origin = Steady::now();
  suspendedMs = 0;
  pace = 100;
  anchorReal = 0;
  anchorPaced = 0;
}

std::int64_t MillisecondClock::Elapsed() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - origin).count();
}

// Counts from the last change of pace: with both anchors at 1000 and a pace of 50, real 1500 reads
// 1250.
std::int64_t MillisecondClock::PacedAt(std::int64_t realMs) const {
  return anchorPaced + (realMs - anchorReal) * pace / 100;
}

int MillisecondClock::Now() const { return static_cast<int>(PacedAt(Elapsed() - suspendedMs)); }

void MillisecondClock::Sleep(int ms) const {
  if (ms <= 0) return;
  // The division below rounds up so the sleep does not end early: from 0 at pace 30, 5 ms needs 17
  // real ones, as 16 still reads 4.
  const std::int64_t target = Now() + ms;
  // The first real millisecond at which the paced reading reaches the target.
  const std::int64_t real = anchorReal + ((target - anchorPaced) * 100 + pace - 1) / pace;
  platform::host::SleepUntil(origin + std::chrono::milliseconds(real + suspendedMs));
}

void MillisecondClock::SetPace(int percent) {
  if (percent <= 0 || percent > 100 || percent == pace) return;
  // Both anchors are taken under the old pace, so the reading does not jump.
  const std::int64_t real = Elapsed() - suspendedMs;
  anchorPaced = PacedAt(real);
  anchorReal = real;
  pace = percent;
}

void MillisecondClock::AddSuspended(std::int64_t ms) { suspendedMs += ms; }

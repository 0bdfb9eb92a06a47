// Platform layer: SDL2 backend.
#pragma once
// The real-time millisecond clock behind GetNowCount and the pacer's sleep.
// A sleep ends the moment the clock's reading has advanced by the asked
// milliseconds, on a millisecond boundary, as a tick-driven thread sleep does;
// ending at "now + ms" instead would add up to a millisecond of jitter to
// every paced frame, since the pacer only ever sees whole milliseconds.

#include <chrono>
#include <cstdint>

class MillisecondClock {
 public:
  void Start();                    // the reading is 0 now
  int Now() const;                 // whole milliseconds since Start, less the suspended time
  void Sleep(int ms) const;        // until Now() has advanced by ms
  std::int64_t Elapsed() const;    // whole milliseconds since Start, suspended time included
  void AddSuspended(std::int64_t ms);
  // From now on the reading runs at `percent` of real time (an assisted,
  // slower game), going on from where it stands.
  void SetPace(int percent);
  int Pace() const { return pace; }

  // The paced reading after `realMs` unsuspended real milliseconds.
  std::int64_t PacedAt(std::int64_t realMs) const;

 private:
  using Steady = std::chrono::steady_clock;
  Steady::time_point origin = Steady::now();
  std::int64_t suspendedMs = 0;
  int pace = 100;
  std::int64_t anchorReal = 0;   // unsuspended real time at the last change of pace
  std::int64_t anchorPaced = 0;  // the reading then
};

/*
 * Hands a replay to the program one frame at a time. FeedFirstClock comes first and rewinds; Feed
 * then needs rising frame numbers, because `nextClock` only moves forward through the clock lines.
 */
#include "replay/ReplayDriver.h"

#include <algorithm>

#include "platform/RunScript.h"

// Only a reference is kept, so the replay must outlive the driver.
ReplayDriver::ReplayDriver(const Replay& played) : replay(played) {}

void ReplayDriver::FeedFirstClock() {
  fed = 0;
  nextClock = 0;
  if (replay.clocks.empty()) return;
  // Readings before the first frame, if any were recorded, else the first one.
  const ReplayClock& first = replay.clocks.front();
  runscript::FeedClock(first.frame == 0 ? first.readings : std::vector<int>{first.readings.front()});
}

void ReplayDriver::Feed(int frame) {
  fed = frame;
  const std::size_t index = static_cast<std::size_t>(frame - 1);
  // Frame 1 uses inputs[0]; past the last input no key is held.
  HoldKeys(index < replay.inputs.size() ? replay.inputs[index] : 0);
  while (nextClock < replay.clocks.size() && replay.clocks[nextClock].frame < frame) ++nextClock;
  if (nextClock < replay.clocks.size() && replay.clocks[nextClock].frame == frame) {
    runscript::FeedClock(replay.clocks[nextClock].readings);
  }
}

int ReplayDriver::LastFrame() const {
  return std::max(static_cast<int>(replay.inputs.size()), replay.outcomeFrame);
}

// Platform layer: deterministic twin.
#include "platform/deterministic/ClockScript.h"

#include <utility>

namespace platform {

int ClockScript::Read(int now) {
  if (fed) {
    // After the last reading it repeats: a feed of 5, 8 reads 5, 8, 8.
    if (next < feed.size()) last = feed[next++];
    now = last;
  }
  if (logging) log.push_back(now);
  return now;
}

void ClockScript::SetLogging(bool on) {
  logging = on;
  log.clear();
}

std::vector<int> ClockScript::TakeLog() { return std::exchange(log, {}); }

void ClockScript::Feed(std::vector<int> readings) {
  // An empty feed given while another is active leaves the last reading in place, so Read goes on
  // repeating it.
  if (!fed && !readings.empty()) last = readings.front();
  fed = true;
  feed = std::move(readings);
  next = 0;
}

void ClockScript::StopFeed() {
  fed = false;
  feed.clear();
  next = 0;
}

}  // namespace platform

// Platform layer: deterministic twin.
#pragma once
// The clock's readings as a script: logged while a run is recorded, and fed
// back in the same order while it is played again.

#include <cstddef>
#include <vector>

namespace platform {

class ClockScript {
 public:
  // Passes one reading of the clock through: the fed one instead when a feed
  // is on, and into the log when logging is on.
  int Read(int now);

  void SetLogging(bool on);
  std::vector<int> TakeLog();

  // The next readings are `readings` in order, and after them the last one again.
  void Feed(std::vector<int> readings);
  void StopFeed();

 private:
  bool logging = false;
  std::vector<int> log;
  bool fed = false;
  std::vector<int> feed;
  std::size_t next = 0;
  int last = 0;
};

}  // namespace platform

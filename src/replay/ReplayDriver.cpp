#include "replay/ReplayDriver.h"

#include <algorithm>

#include "app/Key.h"

#include "platform/deterministic/Deterministic.h"
#include "platform/Platform.h"
#include "platform/RunScript.h"

namespace {

struct KeyBinding {
  std::uint8_t bit;
  int code;
};

constexpr KeyBinding kBindings[] = {
    {kReplayRight, KEY_INPUT_RIGHT}, {kReplayLeft, KEY_INPUT_LEFT}, {kReplayUp, KEY_INPUT_UP},
    {kReplayDown, KEY_INPUT_DOWN},   {kReplayZ, KEY_INPUT_Z},       {kReplayX, KEY_INPUT_X},
    {kReplayEscape, KEY_INPUT_ESCAPE}, {kReplayEnter, KEY_INPUT_RETURN},
};

}  // namespace

void HoldKeys(std::uint8_t input) {
  for (const KeyBinding& binding : kBindings) det::SetKey(binding.code, (input & binding.bit) != 0);
}

void HoldBefore(Key& key, const Replay& replay) {
  for (const KeyBinding& binding : kBindings) {
    for (std::size_t bit = 0; bit < replay.heldBefore.size(); ++bit) {
      if (binding.bit == (1u << bit)) key.SetHeld(binding.code, replay.heldBefore[bit]);
    }
  }
}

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
  HoldKeys(index < replay.inputs.size() ? replay.inputs[index] : 0);
  while (nextClock < replay.clocks.size() && replay.clocks[nextClock].frame < frame) ++nextClock;
  if (nextClock < replay.clocks.size() && replay.clocks[nextClock].frame == frame) {
    runscript::FeedClock(replay.clocks[nextClock].readings);
  }
}

int ReplayDriver::LastFrame() const {
  return std::max(static_cast<int>(replay.inputs.size()), replay.outcomeFrame);
}

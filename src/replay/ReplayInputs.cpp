/*
 * Maps between a replay's input bits and the game's keys, with playing and recording both going
 * through kInputs so that they agree on what each bit means. HoldKeys and HoldBefore carry a
 * replay into the program; HoldCountsOf reads the game's input back, and InputOf reduces those
 * counts to bits.
 */
#include "replay/ReplayInputs.h"

#include "app/Key.h"
#include "platform/Platform.h"
#include "platform/deterministic/Deterministic.h"

namespace {

struct ReplayInput {
  std::uint8_t bit;
  int keyCode;        // the key a replay holds down for it
  int (Key::*pad)();  // the game's logical input; nullptr: the key alone
};

// Rows stand in ReplayKey bit order: HoldBefore and HoldCountsOf pair row i with entry i of the
// hold counts, so a moved row would swap two inputs' counts.
constexpr ReplayInput kInputs[8] = {
    {kReplayRight, KEY_INPUT_RIGHT, &Key::GetRightPad}, {kReplayLeft, KEY_INPUT_LEFT, &Key::GetLeftPad},
    {kReplayUp, KEY_INPUT_UP, &Key::GetUpPad},          {kReplayDown, KEY_INPUT_DOWN, &Key::GetDownPad},
    {kReplayZ, KEY_INPUT_Z, &Key::GetZPad},             {kReplayX, KEY_INPUT_X, &Key::GetXPad},
    {kReplayEscape, KEY_INPUT_ESCAPE, nullptr},         {kReplayEnter, KEY_INPUT_RETURN, &Key::GetEnterPad},
};

}  // namespace

void HoldKeys(std::uint8_t input) {
  // Keys whose bit is clear are set as well, which releases those held the frame before.
  for (const ReplayInput& in : kInputs) det::SetKey(in.keyCode, (input & in.bit) != 0);
}

void HoldBefore(Key& key, const Replay& replay) {
  for (std::size_t i = 0; i < replay.heldBefore.size() && i < std::size(kInputs); ++i) {
    key.SetHeld(kInputs[i].keyCode, replay.heldBefore[i]);
  }
}

std::array<int, 8> HoldCountsOf(Key& key) {
  std::array<int, 8> counts{};
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const ReplayInput& in = kInputs[i];
    counts[i] = in.pad != nullptr ? key.CheckStatePad((key.*in.pad)()) : key.GetKey(in.keyCode);
  }
  return counts;
}

std::uint8_t InputOf(Key& key) {
  const std::array<int, 8> counts = HoldCountsOf(key);
  std::uint8_t input = 0;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] > 0) input = static_cast<std::uint8_t>(input | kInputs[i].bit);
  }
  return input;
}

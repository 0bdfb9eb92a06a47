#include "app/Key.h"

#include <climits>

#include "platform/Platform.h"

namespace {

// The keyboard key merged into each logical input, in padIndex order.
constexpr int kLogicalKeys[8] = {KEY_INPUT_RIGHT, KEY_INPUT_LEFT, KEY_INPUT_UP,     KEY_INPUT_DOWN,
                                 KEY_INPUT_Z,     KEY_INPUT_X,    KEY_INPUT_ESCAPE, KEY_INPUT_RETURN};

// The pad reports down, left, right, up in bits 0..3, so right, left, up and
// down use bits 2, 1, 3 and 0; the buttons 1..4 are Z, X, Escape and Enter.
constexpr int kPadBits[8] = {2, 1, 3, 0, 4, 5, 6, 7};

// One more frame held; a count stops growing at the largest int.
int Held(int count) { return count < INT_MAX ? count + 1 : count; }

}  // namespace

Key::Key() : keyCount{}, padCount{} {
  for (int i = 0; i < 8; ++i) padIndex[i] = kPadBits[i];
}

Key::~Key() = default;

int Key::Initialize() {
  for (int& count : keyCount) count = 0;
  for (int& count : padCount) count = 0;
  return 0;
}

int Key::UpdateKeyboard() {
  char states[256] = {};
  GetHitKeyStateAll(states);
  for (int code = 0; code < 256; ++code) {
    keyCount[code] = states[code] == 1 ? Held(keyCount[code]) : 0;
  }
  return 0;
}

int Key::GetKey(int code) { return keyCount[code & 0xFF]; }

int Key::SetHeld(int code, int frames) {
  keyCount[code & 0xFF] = frames < 0 ? 0 : frames;
  return 0;
}

int Key::MergeMax(int* counter, int value) {
  if (counter != nullptr && value > *counter) *counter = value;
  return 0;
}

int Key::UpdatePad() {
  int bits = GetJoypadInputState(DX_INPUT_PAD1);
  for (int bit = 0; bit < 16; ++bit) {
    padCount[bit] = (bits & (1 << bit)) != 0 ? Held(padCount[bit]) : 0;
  }
  for (int i = 0; i < 8; ++i) MergeMax(&padCount[padIndex[i]], keyCount[kLogicalKeys[i]]);
  return 0;
}

int Key::CheckStatePad(int index) {
  if (static_cast<unsigned int>(index) >= 16) {
    printfDx("CheckStatePadに渡した値が不正です\n");
    return -1;
  }
  return padCount[index];
}

int Key::GetRightPad() { return padIndex[0]; }
int Key::GetLeftPad() { return padIndex[1]; }
int Key::GetUpPad() { return padIndex[2]; }
int Key::GetDownPad() { return padIndex[3]; }
int Key::GetZPad() { return padIndex[4]; }
int Key::GetXPad() { return padIndex[5]; }
int Key::GetEscapePad() { return padIndex[6]; }
int Key::GetEnterPad() { return padIndex[7]; }

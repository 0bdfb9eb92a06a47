/*
 * Turns keyboard scancodes into the game's key codes and held pad buttons into joypad bits, both
 * by way of bindings that start from one fixed table. SetKeys refills a flat scancode-to-code
 * array through Rebuild, so KeyCode is a plain index, while pad masks are read directly by PadBits
 * and need no rebuild. Setters ignore an input outside the table, and getters answer it with an
 * empty list or 0.
 */
#include "platform/sdl/Bindings.h"

#include <algorithm>

#include "platform/sdl/KeyMap.h"
#include "platform/Platform.h"

namespace platform {

namespace {

// Per input: the game key code it reads, its joypad bit, its keys and buttons by default.
struct InputRow {
  int code;
  int bit;
  SDL_Scancode key;
  int buttons;
};

constexpr InputRow kRows[Bindings::kInputs] = {
    {KEY_INPUT_RIGHT, 2, SDL_SCANCODE_RIGHT, PAD_BUTTON_RIGHT},
    {KEY_INPUT_LEFT, 1, SDL_SCANCODE_LEFT, PAD_BUTTON_LEFT},
    {KEY_INPUT_UP, 3, SDL_SCANCODE_UP, PAD_BUTTON_UP},
    {KEY_INPUT_DOWN, 0, SDL_SCANCODE_DOWN, PAD_BUTTON_DOWN},
    {KEY_INPUT_Z, 4, SDL_SCANCODE_Z, PAD_BUTTON_EAST | PAD_BUTTON_RIGHT_SHOULDER},
    {KEY_INPUT_X, 5, SDL_SCANCODE_X, PAD_BUTTON_WEST | PAD_BUTTON_LEFT_SHOULDER},
    {KEY_INPUT_ESCAPE, 6, SDL_SCANCODE_UNKNOWN, PAD_BUTTON_START | PAD_BUTTON_BACK},
    {KEY_INPUT_RETURN, 7, SDL_SCANCODE_UNKNOWN, PAD_BUTTON_SOUTH},
};

// This and kConfirmInput are row positions in kRows, so they must move with the rows.
constexpr int kPauseInput = 6;
constexpr int kConfirmInput = 7;

bool IsInputCode(int code) {
  return std::any_of(std::begin(kRows), std::end(kRows), [code](const InputRow& row) { return row.code == code; });
}

bool IsFixedKey(int scancode) { return scancode == SDL_SCANCODE_ESCAPE || scancode == SDL_SCANCODE_RETURN; }

}  // namespace

Bindings::Bindings() {
  for (int i = 0; i < kInputs; ++i) {
    if (kRows[i].key != SDL_SCANCODE_UNKNOWN) keys[i] = {kRows[i].key};
    pad[i] = kRows[i].buttons;
  }
  Rebuild();
}

void Bindings::SetKeys(int input, const std::vector<int>& scancodes) {
  if (input < 0 || input >= kInputs) return;
  keys[input].clear();
  for (int scancode : scancodes) {
    if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES || IsFixedKey(scancode)) continue;
    // The key leaves every input, this one included, before it is added, so a repeated scancode is
    // kept once, at its last place: 4, 5, 4 ends as 5, 4.
    for (std::vector<int>& other : keys) std::erase(other, scancode);
    keys[input].push_back(scancode);
  }
  Rebuild();
}

void Bindings::SetPadButtons(int input, int buttons) {
  if (input >= 0 && input < kInputs) pad[input] = buttons;
}

int Bindings::PadButtons(int input) const { return input >= 0 && input < kInputs ? pad[input] : 0; }

const std::vector<int>& Bindings::Keys(int input) const {
  static const std::vector<int> none;
  return input >= 0 && input < kInputs ? keys[input] : none;
}

// A key keeps its own code unless that code belongs to an input, whose keys
// are the bound ones.
void Bindings::Rebuild() {
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    const int code = KeyCodeOf(static_cast<SDL_Scancode>(scancode));
    codeOf[scancode] = IsInputCode(code) ? -1 : code;
  }
  // Set after the loop, which leaves -1 on a key whose own code belongs to an input.
  codeOf[SDL_SCANCODE_ESCAPE] = kRows[kPauseInput].code;
  codeOf[SDL_SCANCODE_RETURN] = kRows[kConfirmInput].code;
  for (int i = 0; i < kInputs; ++i) {
    // Runs last so that a bound key overrides the code it would otherwise keep.
    for (int scancode : keys[i]) codeOf[scancode] = kRows[i].code;
  }
}

int Bindings::KeyCode(SDL_Scancode scancode) const {
  return scancode >= 0 && scancode < SDL_NUM_SCANCODES ? codeOf[scancode] : -1;
}

int Bindings::PadBits(int heldButtons) const {
  int bits = 0;
  for (int i = 0; i < kInputs; ++i) {
    // One held button of the mask is enough: by default west or left shoulder alone sets bit 5.
    if ((heldButtons & pad[i]) != 0) bits |= 1 << kRows[i].bit;
  }
  if ((heldButtons & PAD_BUTTON_SOUTH) != 0) bits |= 1 << kRows[kConfirmInput].bit;  // south always confirms
  return bits;
}

}  // namespace platform

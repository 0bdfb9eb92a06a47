// The player's own controls, the last device used, the pad's family and rumble.

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/Machine.h"
#include "platform/Platform.h"

using platform::TheMachine;

int SetInputKeys(int input, const int* keys, int count) {
  std::vector<int> scancodes;
  // A null array or a count of 0 gives an empty list, which leaves the input without bound keys.
  for (int i = 0; keys != nullptr && i < count; ++i) scancodes.push_back(keys[i]);
  TheMachine().input.Controls().SetKeys(input, scancodes);
  return 0;
}

namespace {

// Built on the first call and const, so the defaults stay the same whatever the player binds in
// the machine's own Bindings.
const platform::Bindings& Defaults() {
  static const platform::Bindings defaults;
  return defaults;
}

// Copies at most `size` keys but returns how many are bound, so a caller can pass null first to
// learn the length. With three keys bound and a size of 2, two are copied and 3 is returned.
int CopyKeys(const platform::Bindings& bindings, int input, int* keys, int size) {
  const std::vector<int>& bound = bindings.Keys(input);
  for (int i = 0; keys != nullptr && i < size && i < static_cast<int>(bound.size()); ++i) keys[i] = bound[i];
  return static_cast<int>(bound.size());
}

}  // namespace

int GetInputKeys(int input, int* keys, int size) { return CopyKeys(TheMachine().input.Controls(), input, keys, size); }

int GetDefaultInputKeys(int input, int* keys, int size) { return CopyKeys(Defaults(), input, keys, size); }

int GetDefaultInputPadButtons(int input) { return Defaults().PadButtons(input); }

int SetInputPadButtons(int input, int buttons) {
  TheMachine().input.Controls().SetPadButtons(input, buttons);
  return 0;
}

int GetInputPadButtons(int input) { return TheMachine().input.Controls().PadButtons(input); }

// Gives -1 for a null, empty or unknown name, so SDL's 0 for an unknown key never reaches the
// caller.
int KeyFromName(const char* name) {
  if (name == nullptr || *name == '\0') return -1;
  const SDL_Scancode scancode = SDL_GetScancodeFromName(name);
  return scancode == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(scancode);
}

// The range is checked before the cast; a key outside it has an empty name, not null.
const char* KeyName(int key) {
  if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) return "";
  return SDL_GetScancodeName(static_cast<SDL_Scancode>(key));
}

int TakePressedKey() { return TheMachine().input.TakePressedKey(); }

int TakePressedPadButton() { return TheMachine().input.TakePressedPadButton(); }

int IsPadUsedLast() { return TheMachine().input.PadUsedLast() ? 1 : 0; }

int GetPadFamily() { return TheMachine().input.PadFamily(); }

int RumblePad(int strength, int ms) {
  TheMachine().input.Rumble(strength, ms);
  return 0;
}

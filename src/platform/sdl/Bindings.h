#pragma once
// Which keyboard keys and pad buttons feed the game's eight inputs (right,
// left, up, down, fast, slow, pause/back, confirm). The defaults are the
// game's own keys; Escape and Return always stay pause/back and confirm, so a
// screen can always be left and confirmed from the keyboard.

#include <SDL.h>

#include <vector>

namespace platform {

class Bindings {
 public:
  static constexpr int kInputs = 8;

  Bindings();

  // Keys are SDL scancodes; a key bound to one input leaves any other.
  void SetKeys(int input, const std::vector<int>& scancodes);
  void SetPadButtons(int input, int buttons);  // PAD_BUTTON_* bits
  int PadButtons(int input) const;
  const std::vector<int>& Keys(int input) const;

  // The game key code a key stands for now, or -1.
  int KeyCode(SDL_Scancode scancode) const;
  // The joypad bits the held pad buttons stand for.
  int PadBits(int heldButtons) const;

 private:
  void Rebuild();

  std::vector<int> keys[kInputs];
  int pad[kInputs];
  int codeOf[SDL_NUM_SCANCODES];
};

}  // namespace platform

// Platform layer: SDL2 backend.
#pragma once
// Keyboard and joypad state: set by the caller in the deterministic mode, taken
// from SDL events and the first game controller in the SDL mode.

#include <SDL.h>

#include "platform/sdl/Bindings.h"

namespace platform {

class Input {
 public:
  enum class Action { None, ToggleFullScreen };

  void SetKey(int code, bool down);
  void ReleaseAll();
  void SetPad(int bits);
  void FillKeyStates(char* states) const;  // 256 bytes
  int PadBits() const;
  // The pad's own buttons (PAD_BUTTON_* bits): the controller's, or those set.
  int PadButtons() const;
  void SetPadButtons(int buttons);
  // True once after the controller in use went away.
  bool TakeUnplugged();
  void NoteUnplugged();

  Bindings& Controls() { return bindings; }
  // The key (scancode) or pad button (PAD_BUTTON_* bit) that went down last
  // since the last call; -1 and 0 when none did.
  int TakePressedKey();
  int TakePressedPadButton();
  bool PadUsedLast() const { return padUsedLast; }
  int PadFamily() const;  // PAD_FAMILY_*
  void UsePad(int family);  // as if a pad of `family` was used last (without a controller)
  void Rumble(int strength, int ms);

  // SDL mode: one event; F11 and Alt+Enter ask for a full-screen toggle.
  Action HandleEvent(const SDL_Event& event);
  // Called before each round of events: a key tapped and released between two
  // frames still reads as down for one frame.
  void ForgetTaps();
  void OpenFirstController();
  void CloseController();

 private:
  Action HandleKey(const SDL_KeyboardEvent& key, bool down);
  int ControllerBits() const;
  int ControllerButtons() const;
  void HandleButton(const SDL_ControllerButtonEvent& button);
  void HandleAxis(const SDL_ControllerAxisEvent& axis);
  void RefreshKeyCode(int code);

  unsigned char keys[256] = {};
  unsigned char tapped[256] = {};
  int padBits = 0;
  int padButtons = 0;
  bool unplugged = false;
  Bindings bindings;
  bool scanDown[SDL_NUM_SCANCODES] = {};
  int pressedKey = -1;
  int pressedPadButton = 0;
  bool padUsedLast = false;
  int setFamily = 0;  // PAD_FAMILY_NONE
  bool swallowReturn = false;  // the Return of an Alt+Enter stays away from the game
  SDL_GameController* controller = nullptr;
  SDL_JoystickID controllerId = -1;
};

}  // namespace platform

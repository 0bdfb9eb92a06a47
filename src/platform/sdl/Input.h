// Platform layer: SDL2 backend.
#pragma once
// Keyboard and joypad state: set by the caller in the deterministic mode, taken
// from SDL events and the first game controller in the SDL mode.

#include <SDL.h>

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

  unsigned char keys[256] = {};
  unsigned char tapped[256] = {};
  int padBits = 0;
  int padButtons = 0;
  bool unplugged = false;
  bool swallowReturn = false;  // the Return of an Alt+Enter stays away from the game
  SDL_GameController* controller = nullptr;
  SDL_JoystickID controllerId = -1;
};

}  // namespace platform

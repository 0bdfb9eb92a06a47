#pragma once
// The pad's own buttons as hold counts, apart from the keyboard: Start pauses
// play and resumes it, B or Back goes back as Escape does, and a pad unplugged
// during play asks for the pause screen. No single pad press ends the program.

#include "platform/Platform.h"

class PadControls {
 public:
  // Once per frame, after the Key has read the keyboard and the joypad.
  void Update();

  int PauseCount() const { return pauseCount; }
  int BackCount() const { return backCount; }
  // The pad in use went away since the last frame.
  bool Unplugged() const { return unplugged; }

  // Which buttons pause and which go back (PAD_BUTTON_* bits).
  void SetButtons(int pause, int back);

 private:
  int pauseButtons = PAD_BUTTON_START;
  int backButtons = PAD_BUTTON_EAST | PAD_BUTTON_BACK;
  int pauseCount = 0;
  int backCount = 0;
  bool unplugged = false;
};

#pragma once
// The pad's own buttons as hold counts, apart from the keyboard. Start pauses
// play and resumes it; the pause/back buttons (Back by default) pause play
// too; B, or a pause/back button other than Start, goes back as Escape does on
// the menus and leaves the pause screen for the stage select. A pad unplugged
// during play asks for the pause screen. No single pad press ends the program.

class PadControls {
 public:
  // Once per frame, after the Key has read the keyboard and the joypad.
  void Update();

  int StartCount() const { return startCount; }  // Start alone
  int PauseCount() const { return pauseCount; }  // Start or a pause/back button
  int BackCount() const { return backCount; }
  int OptionsCount() const { return optionsCount; }  // the north button
  // The pad in use went away since the last frame.
  bool Unplugged() const { return unplugged; }

 private:
  int startCount = 0;
  int pauseCount = 0;
  int backCount = 0;
  int optionsCount = 0;
  bool unplugged = false;
};

#pragma once
// The words the scenes and the application share, as the plain integers they
// pass around: the next scene state, the menu screens, a menu's result, the
// pause's result and the five settings.

// The application's scene states: each screen is built in one state and run
// in the next.
struct Scene {
  static constexpr int BuildMenu = 0;
  static constexpr int RunMenu = 1;
  static constexpr int BuildGame = 2;
  static constexpr int RunGame = 3;
  static constexpr int BuildEnding = 4;
  static constexpr int RunEnding = 5;
};

// The menu screens.
struct MenuKind {
  static constexpr int Title = 0;
  static constexpr int LoadScreen = 1;
  static constexpr int Settings = 3;
  static constexpr int StageSelect = 11;
};

// A menu's Update: nothing, quit the program, or a chosen save slot carried
// as SlotBase + slot on to the game and the next menus.
struct MenuResult {
  static constexpr int None = 0;
  static constexpr int Quit = 1;
  static constexpr int SlotBase = 100;
  static constexpr int ForSlot(int slot) { return SlotBase + slot; }
  static constexpr bool CarriesSlot(int result) { return result >= SlotBase; }
  static constexpr int SlotOf(int result) { return result - SlotBase; }
};

// The game's Pause: stay paused, end the program, or leave the pause (back to
// play, or on to the scene it named).
struct PauseResult {
  static constexpr int Staying = 0;
  static constexpr int EndProgram = 1;
  static constexpr int Leaving = 2;
};

// The five settings, in the order of the settings screen and of state.dat.
// Each is 0 or 1, and 0 is the first choice shown.
struct Setting {
  static constexpr int kCount = 5;
  static constexpr int kWindowed = 0;         // 1 window, 0 full screen
  static constexpr int kFrameRateHidden = 1;  // 1 hides the frame-rate display
  static constexpr int kMusicOff = 2;
  static constexpr int kEffectsOff = 3;
  static constexpr int kConfirm = 4;  // the settings screen's last row: 0 confirm, 1 cancel

  // A fresh game: in a window, frame rate hidden, music and effects on, confirm.
  static constexpr int kDefaults[kCount] = {1, 1, 0, 0, 0};
};

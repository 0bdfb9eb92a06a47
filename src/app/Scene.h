#pragma once
// What the scene objects hand back to the application, as the plain integers
// they pass around: the next scene state, a menu's result, the pause's result.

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

#pragma once
// The controls and options screen, reached from the settings screen: the keys
// and pad buttons of the eight inputs, and the comfort and access choices.
// Changes take effect at once; leaving the screen keeps them in options.cfg.

#include <vector>

#include "game/Options.h"
#include "game/TextLine.h"

class Key;

class OptionsScreen {
 public:
  static constexpr int kRows = 15;  // 8 inputs, rumble, flashes, balls, pace, ghost, reset, done

  OptionsScreen(Key* key, const Options& current);
  OptionsScreen(const OptionsScreen&) = delete;
  OptionsScreen& operator=(const OptionsScreen&) = delete;
  ~OptionsScreen();
  void Load();
  // One frame. `back` is the hold count of Escape or the pad's back button.
  // True once the player has left the screen; the options are kept by then.
  bool Update(int back);
  void Draw();

  const Options& Current() const { return options; }
  int Cursor() const { return cursor; }
  int Capturing() const { return capturing; }

 private:
  void Move();
  void Change(int step);
  void Choose();
  void Capture();
  bool Bind(int input, int key, int button);
  bool Leave();
  void DrawRow(int row, int y);

  Key* key;
  Options options;
  Options kept;          // as options.cfg holds them
  int cursor = 0;
  int capturing = -1;    // the input waiting for a key or button
  bool adding = false;   // the captured key joins the input's keys
  bool settling = false; // waits for every input to be let go after a capture
  int downCount = 0, upCount = 0, rightCount = 0, leftCount = 0, enterCount = 0;
  int background = -1;
  TextLine text;
};

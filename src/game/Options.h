#pragma once
// The player's options beside the five settings: their own keys and pad
// buttons for the eight inputs, and the comfort and access choices. Kept in
// "options.cfg", plain text, one setting a line; the defaults are the game as
// it always played.

#include <string>
#include <vector>

struct Options {
  static constexpr int kInputs = 8;  // right, left, up, down, fast, slow, pause/back, confirm
  static constexpr int kMaxKeys = 4;

  enum class Flashes { Full, Soft, Off };

  std::vector<int> keys[kInputs];  // platform key numbers (KeyFromName)
  int padButtons[kInputs] = {};    // PAD_BUTTON_* bits
  bool rumble = false;
  Flashes flashes = Flashes::Full;
  bool contrastBalls = false;
  int pace = 100;  // percent: 100, 75 or 50
  bool ghost = false;  // a faint ghost of the stage's kept best run flies along

  // The game's own keys and buttons, and every comfort option off.
  static Options Defaults();
  bool Assisted() const { return pace != 100; }

  // Reads the text of options.cfg over the defaults; each line it cannot use
  // adds a message naming it and is skipped.
  static Options Parse(const std::string& text, std::vector<std::string>& messages);
  std::string Format() const;

  // options.cfg in the working folder. A missing file gives the defaults
  // quietly; a broken line gives a message. Save replaces the file whole.
  static Options Load(std::vector<std::string>& messages);
  int Save() const;  // 0, or -1 when nothing was written

  // Hands the keys and buttons and the pace to the platform.
  void Apply() const;

  bool operator==(const Options&) const = default;
};

// The names options.cfg and the options screen use.
const char* InputName(int input);         // "right", ..., "pause", "confirm"
const char* PadButtonName(int button);    // one PAD_BUTTON_* bit: "south", ...
int PadButtonFromName(const std::string& name);  // 0 when unknown

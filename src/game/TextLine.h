#pragma once
// Lines the game puts together itself (key names, the options screen, the
// hints that follow the device used last), drawn from the baked text sheet,
// and the pictures of the pad's own buttons for each family of pads.

#include <string>
#include <vector>

class TextLine {
 public:
  static constexpr int kCharWidth = 13;
  static constexpr int kCharHeight = 24;
  static constexpr int kButtonSize = 26;

  TextLine() = default;
  TextLine(const TextLine&) = delete;
  TextLine& operator=(const TextLine&) = delete;
  ~TextLine();

  void Load();
  bool Loaded() const { return !glyphs.empty(); }
  // Draws `text` with its top left at (x, y); gives the x just after it.
  int Draw(int x, int y, const std::string& text) const;
  // One PAD_BUTTON_* button of the pad now in use, centred on the line at y.
  int DrawButton(int x, int y, int button) const;
  static int Width(const std::string& text) { return static_cast<int>(text.size()) * kCharWidth; }

 private:
  std::vector<int> glyphs;
  std::vector<int> buttons;
};

// A hint: what to press for each thing, as the device used last names it.
class Hint {
 public:
  enum class Press { Confirm, Back, Pause, Move, Options, Right, Left, Fast, Slow, Watch };
  struct Part {
    Press press;
    std::string what;  // "next stage", "back", ...
  };

  // The width of the line, and the line drawn centred on x.
  static int Width(const std::vector<Part>& parts);
  static void Draw(const TextLine& text, int centreX, int y, const std::vector<Part>& parts);
  // The same with its left edge at x.
  static void DrawFrom(const TextLine& text, int x, int y, const std::vector<Part>& parts);
  // The same on a dark plate that covers what lies beneath, from `left` to `right`
  // (the whole line's width and a margin when both are 0).
  static void DrawPlated(const TextLine& text, int centreX, int y, const std::vector<Part>& parts, int left = 0,
                         int right = 0);
  // Keyboard words for a press ("Enter", "Esc", the bound keys).
  static std::string KeyWords(Press press);
  // The pad button that does it, or 0.
  static int PadButton(Press press);
  static bool PadShown();

 private:
  // A button's picture when the pad was used last and a button does it; else the keyboard's words.
  static bool ShowsButton(Press press, bool pad) { return pad && PadButton(press) != 0; }
};

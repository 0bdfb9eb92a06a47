/*
 * Draws lines of text and key hints from two picture sheets. TextLine keeps the cells of both, and
 * its two draw calls return the x where the next piece starts, so Hint can chain them along a
 * line. Hint keeps no state: on each call it asks the platform for the device used last and the
 * bindings, then takes a button picture or words for each part, by the same rule when measuring as
 * when drawing. Until Load has run, the draw calls only advance x.
 */
#include "game/TextLine.h"

#include <algorithm>

#include "platform/Platform.h"

namespace {

constexpr int kFirstChar = 32;
constexpr int kLastChar = 126;
constexpr int kAcross = 19;
constexpr int kButtonKinds = 12;
constexpr int kFamilies = 4;
constexpr int kGap = 24;  // between the parts of a hint
constexpr int kPlateMargin = 10;

// Inputs as the platform numbers them.
constexpr int kRightInput = 0;
constexpr int kLeftInput = 1;
constexpr int kUpInput = 2;
constexpr int kDownInput = 3;
constexpr int kFastInput = 4;
constexpr int kSlowInput = 5;
constexpr int kConfirmInput = 7;

// Matches exactly one bit among the first twelve: 4 gives 2, while 0 or a combination such as 6
// gives -1.
int BitIndex(int button) {
  for (int i = 0; i < kButtonKinds; ++i) {
    if (button == 1 << i) return i;
  }
  return -1;
}

// The lowest set bit of a set of buttons, or 0.
int FirstButton(int buttons) { return buttons & -buttons; }

// The first key bound to `input`; "-" when none is, as the options screen shows it.
std::string FirstKeyName(int input) {
  int keys[4];
  return GetInputKeys(input, keys, 4) > 0 ? KeyName(keys[0]) : "-";
}

}  // namespace

TextLine::~TextLine() {
  for (int handle : glyphs) DeleteGraph(handle);
  for (int handle : buttons) DeleteGraph(handle);
}

void TextLine::Load() {
  glyphs.assign(kLastChar - kFirstChar + 1, -1);
  // Rounds up so that a part-filled last row still counts: (95 + 18) / 19 = 5.
  const int rows = (static_cast<int>(glyphs.size()) + kAcross - 1) / kAcross;
  LoadDivGraph("data/操作/文字.png", static_cast<int>(glyphs.size()), kAcross, rows, kCharWidth, kCharHeight,
               glyphs.data(), 0);
  // One row for each pad family and one column for each button, 48 cells; DrawButton's index
  // relies on this order.
  buttons.assign(kButtonKinds * kFamilies, -1);
  LoadDivGraph("data/操作/ボタン.png", kButtonKinds * kFamilies, kButtonKinds, kFamilies, kButtonSize, kButtonSize,
               buttons.data(), 0);
}

int TextLine::Draw(int x, int y, const std::string& text) const {
  // Unsigned, so bytes above 127 don't turn negative. Spaces and bytes outside the sheet still
  // advance x, which keeps the result equal to x plus Width(text).
  for (unsigned char c : text) {
    if (c >= kFirstChar && c <= kLastChar && c != ' ' && !glyphs.empty()) {
      DrawGraph(x, y, glyphs[c - kFirstChar], TRUE);
    }
    x += kCharWidth;
  }
  return x;
}

int TextLine::DrawButton(int x, int y, int button) const {
  const int index = BitIndex(button);
  // A family outside the four rows takes the nearest one, so the cell index stays within the
  // sheet.
  const int family = std::clamp(GetPadFamily() - PAD_FAMILY_GENERIC, 0, kFamilies - 1);
  if (index >= 0 && !buttons.empty()) {
    DrawGraph(x, y + (kCharHeight - kButtonSize) / 2, buttons[family * kButtonKinds + index], TRUE);
  }
  return x + kButtonSize;
}

bool Hint::PadShown() { return IsPadUsedLast() == 1 && GetPadFamily() != PAD_FAMILY_NONE; }

std::string Hint::KeyWords(Press press) {
  switch (press) {
    case Press::Confirm: return "Enter";
    case Press::Back:
    case Press::Pause: return "Esc";
    case Press::Move: return FirstKeyName(kUpInput) + "/" + FirstKeyName(kDownInput);
    case Press::Options: return "O";
    case Press::Right: return FirstKeyName(kRightInput);
    case Press::Left: return FirstKeyName(kLeftInput);
    case Press::Fast: return FirstKeyName(kFastInput);
    case Press::Slow: return FirstKeyName(kSlowInput);
    case Press::Watch: return "W";
  }
  return "";
}

int Hint::PadButton(Press press) {
  switch (press) {
    // The south button guarantees a result when nothing is bound; a bound button on a lower bit is
    // shown instead.
    case Press::Confirm: return FirstButton(GetInputPadButtons(kConfirmInput) | PAD_BUTTON_SOUTH);
    case Press::Back: return PAD_BUTTON_EAST;
    case Press::Pause: return PAD_BUTTON_START;
    case Press::Move: return PAD_BUTTON_UP;
    case Press::Options: return PAD_BUTTON_NORTH;
    case Press::Right: return PAD_BUTTON_RIGHT;
    case Press::Left: return PAD_BUTTON_LEFT;
    // The moves' buttons as the player bound them (none bound: the keyboard's words stand).
    case Press::Fast: return FirstButton(GetInputPadButtons(kFastInput));
    case Press::Slow: return FirstButton(GetInputPadButtons(kSlowInput));
    case Press::Watch: return PAD_BUTTON_NORTH;
  }
  return 0;
}

int Hint::Width(const std::vector<Part>& parts) {
  const bool pad = PadShown();
  int width = 0;
  for (const Part& part : parts) {
    // Stands for "not the first part": each part adds at least the 26 pixels of ": ", so the width
    // is positive from then on.
    if (width > 0) width += kGap;
    const int press = ShowsButton(part.press, pad) ? TextLine::kButtonSize : TextLine::Width(KeyWords(part.press));
    width += press + TextLine::Width(": " + part.what);
  }
  return width;
}

void Hint::Draw(const TextLine& text, int centreX, int y, const std::vector<Part>& parts) {
  DrawFrom(text, centreX - Width(parts) / 2, y, parts);
}

void Hint::DrawFrom(const TextLine& text, int x, int y, const std::vector<Part>& parts) {
  const bool pad = PadShown();
  for (const Part& part : parts) {
    const bool button = ShowsButton(part.press, pad);
    x = button ? text.DrawButton(x, y, PadButton(part.press)) : text.Draw(x, y, KeyWords(part.press));
    x = text.Draw(x, y, ": " + part.what) + kGap;
  }
}

void Hint::DrawPlated(const TextLine& text, int centreX, int y, const std::vector<Part>& parts, int left,
                      int right) {
  if (!text.Loaded()) return;
  // A single 0 counts as a real edge; only two zeros ask for the measured width.
  if (left == 0 && right == 0) {
    const int half = Width(parts) / 2 + kPlateMargin;
    left = centreX - half;
    right = centreX + half;
  }
  DrawBox(left, y - kPlateMargin / 2, right, y + TextLine::kCharHeight + kPlateMargin / 2, GetColor(8, 10, 30), TRUE);
  Draw(text, centreX, y, parts);
}

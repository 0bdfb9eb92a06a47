/*
 * Runs the key, button and comfort settings menu from one Update call per frame. Update samples
 * the hold counts first, then serves a running capture, then the wait for release after it, and
 * only then ordinary navigation. Edits to bindings are tried on a copy and adopted only if each
 * input can still be reached. The live options are compared on leaving with the last saved copy,
 * so an unchanged set is not written.
 */
#include "menus/OptionsScreen.h"

#include <algorithm>
#include <string>

#include "app/Key.h"
#include "platform/Platform.h"

namespace {

// Rows 0 to 7 double as indexes into keys, padButtons and kInputLabels, so the input rows must
// stay first.
constexpr int kInputRows = Options::kInputs;
constexpr int kRumbleRow = 8;
constexpr int kFlashesRow = 9;
constexpr int kBallsRow = 10;
constexpr int kPaceRow = 11;
constexpr int kGhostRow = 12;
constexpr int kResetRow = 13;
constexpr int kDoneRow = 14;
constexpr int kTop = 112;
constexpr int kRowHeight = 37;
constexpr int kLabelX = 96;
constexpr int kKeysX = 330;
constexpr int kPadX = 700;
constexpr int kPaces[] = {100, 75, 50};

constexpr const char* kInputLabels[Options::kInputs] = {"RIGHT", "LEFT", "UP",           "DOWN",
                                                        "FAST",  "SLOW", "PAUSE / BACK", "CONFIRM"};
constexpr int kPauseInput = 6;
constexpr int kConfirmInput = 7;

// Fires on the first frame of a press, then repeats from the 30th frame every ten: 1, 30, 40, 50,
// but not 10 or 20.
bool Acts(int count) { return count == 1 || (count >= 30 && count % 10 == 0); }

// Every input keeps a keyboard key (Escape and Return always count), so the
// keyboard can always reach every row; on the pad the stick always moves,
// south always confirms and Start always pauses.
bool EveryInputReachable(const Options& options) {
  for (int i = 0; i < Options::kInputs; ++i) {
    const bool fixed = i == kPauseInput || i == kConfirmInput;
    if (!fixed && options.keys[i].empty()) return false;
  }
  return true;
}

std::string KeysText(const Options& options, int input) {
  std::string line = input == kPauseInput ? "Escape" : input == kConfirmInput ? "Return" : "";
  // The separator depends on text already being there, so a key listed after the fixed Escape or
  // Return also gets its comma.
  for (int key : options.keys[input]) line += (line.empty() ? "" : ", ") + std::string(KeyName(key));
  return line.empty() ? "-" : line;
}

const char* FlashesText(Options::Flashes flashes) {
  switch (flashes) {
    case Options::Flashes::Full: return "FULL";
    case Options::Flashes::Soft: return "SOFT";
    case Options::Flashes::Off: return "OFF";
  }
  return "";
}

}  // namespace

OptionsScreen::OptionsScreen(Key* k, const Options& current) : key(k), options(current), kept(current) {}

OptionsScreen::~OptionsScreen() { DeleteGraph(background); }

void OptionsScreen::Load() {
  background = LoadGraph("data/操作/背景.jpg", 0);
  text.Load();
}

bool OptionsScreen::Update(int back) {
  // Without a Key the counts stay 0 and only `back` can act.
  if (key != nullptr) {
    downCount = key->CheckStatePad(key->GetDownPad());
    upCount = key->CheckStatePad(key->GetUpPad());
    rightCount = key->CheckStatePad(key->GetRightPad());
    leftCount = key->CheckStatePad(key->GetLeftPad());
    enterCount = key->CheckStatePad(key->GetEnterPad());
  }
  // Navigation is suspended here, so that an arrow key can be bound without moving the cursor.
  if (capturing >= 0) {
    Capture();
    return false;
  }
  if (settling) {
    // The key just pressed may still be held and would otherwise act on the menu. The frame that
    // sees all six counts at 0 still returns, so navigation resumes one frame later.
    settling = downCount + upCount + rightCount + leftCount + enterCount + back > 0;
    return false;
  }
  if (back == 1) return Leave();
  Move();
  if (Acts(rightCount)) Change(1);
  else if (Acts(leftCount)) Change(-1);
  // Tests for 1 rather than Acts, so holding confirm does not repeat the choice.
  if (enterCount == 1) {
    if (cursor == kDoneRow) return Leave();
    Choose();
  }
  return false;
}

void OptionsScreen::Move() {
  if (Acts(downCount)) cursor = std::min(cursor + 1, kRows - 1);
  else if (Acts(upCount)) cursor = std::max(cursor - 1, 0);
}

// Right and Left: an input row takes one more key or button (Right) or goes
// back to its own keys (Left); a choice row steps through its values.
void OptionsScreen::Change(int step) {
  if (cursor < kInputRows) {
    if (step > 0) {
      capturing = cursor;
      adding = true;
      // The results are dropped so that a press already waiting, such as the one that opened the
      // capture, is not taken as the answer.
      TakePressedKey();
      TakePressedPadButton();
      return;
    }
    // Taking back default keys strips them from the other inputs. If one of those keys was another
    // input's only key, that input would end up bare, and the whole change is discarded.
    Options changed = options;
    const Options defaults = Options::Defaults();
    changed.keys[cursor] = defaults.keys[cursor];
    changed.padButtons[cursor] = defaults.padButtons[cursor];
    for (int i = 0; i < Options::kInputs; ++i) {
      if (i == cursor) continue;
      for (int k : changed.keys[cursor]) std::erase(changed.keys[i], k);
    }
    if (EveryInputReachable(changed)) options = changed;
  } else if (cursor == kRumbleRow) {
    options.rumble = !options.rumble;
  } else if (cursor == kFlashesRow) {
    // Adding 3 keeps the remainder from going negative: from 0, Left gives (0 - 1 + 3) % 3 = 2.
    const int value = (static_cast<int>(options.flashes) + step + 3) % 3;
    options.flashes = static_cast<Options::Flashes>(value);
  } else if (cursor == kBallsRow) {
    options.contrastBalls = !options.contrastBalls;
  } else if (cursor == kGhostRow) {
    options.ghost = !options.ghost;
  } else if (cursor == kPaceRow) {
    const int* at = std::find(std::begin(kPaces), std::end(kPaces), options.pace);
    // A pace not in the table counts as index 0, so from 60 Right gives 75 and Left gives 50.
    const int index = at == std::end(kPaces) ? 0 : static_cast<int>(at - std::begin(kPaces));
    options.pace = kPaces[(index + step + 3) % 3];
  }
  options.Apply();
}

// Confirm on an input row replaces its binding, where Right adds to it. The Done row is handled in
// Update and does not get here.
void OptionsScreen::Choose() {
  if (cursor < kInputRows) {
    capturing = cursor;
    adding = false;
    TakePressedKey();
    TakePressedPadButton();
  } else if (cursor == kResetRow) {
    options = Options::Defaults();
    options.Apply();
  } else {
    Change(1);
  }
}

// Waits for a key or a pad button for the input; Escape or the pad's Start gives up.
void OptionsScreen::Capture() {
  // Both sources are read before either is tested; if both report a press, Bind uses the key and
  // ignores the button.
  const int pressedKey = TakePressedKey();
  const int pressedButton = TakePressedPadButton();
  if (pressedKey < 0 && pressedButton == 0) return;
  const bool givesUp = pressedKey == KeyFromName("Escape") || pressedButton == PAD_BUTTON_START;
  // A refused binding also ends the capture, with the options unchanged.
  if (!givesUp) Bind(capturing, pressedKey, pressedButton);
  capturing = -1;
  settling = true;
}

bool OptionsScreen::Bind(int input, int pressedKey, int button) {
  Options changed = options;
  if (pressedKey >= 0) {
    // Return is already the fixed confirm key, so it cannot be given to an input.
    if (pressedKey == KeyFromName("Return") || pressedKey == KeyFromName("F11")) return false;
    // Removing the key everywhere first prevents duplicates and frees its place before the limit
    // is checked, so adding a key the input already has works even on a full list.
    for (std::vector<int>& keys : changed.keys) std::erase(keys, pressedKey);
    if (!adding) changed.keys[input].clear();
    if (static_cast<int>(changed.keys[input].size()) >= Options::kMaxKeys) return false;
    changed.keys[input].push_back(pressedKey);
  } else {
    // A button serves one input at a time. With mask 5, adding button 8 gives 13, while replacing
    // gives 8.
    for (int& buttons : changed.padButtons) buttons &= ~button;
    changed.padButtons[input] = (adding ? changed.padButtons[input] : 0) | button;
  }
  // Refuses, for instance, to take another input's last key.
  if (!EveryInputReachable(changed)) return false;
  options = changed;
  options.Apply();
  return true;
}

bool OptionsScreen::Leave() {
  if (!(options == kept)) {
    if (options.Save() != 0) {
      // The screen stays open and `kept` is untouched, so the next attempt to leave saves again.
      printfDx("write error\n");
      return false;
    }
    kept = options;
  }
  return true;
}

void OptionsScreen::Draw() {
  DrawGraph(0, 0, background, FALSE);
  for (int row = 0; row < kRows; ++row) DrawRow(row, kTop + kRowHeight * row);
  // The frame starts 6 pixels above the row's text: row 0 spans 106 to 139. The second box, one
  // pixel further in, thickens the line.
  const int y = kTop + kRowHeight * cursor - 6;
  DrawBox(kLabelX - 16, y, 944, y + kRowHeight - 4, GetColor(94, 240, 255), FALSE);
  DrawBox(kLabelX - 15, y + 1, 943, y + kRowHeight - 5, GetColor(94, 240, 255), FALSE);
  if (capturing >= 0) {
    text.Draw(kLabelX, 672, std::string("Press a key or pad button for ") + kInputLabels[capturing]);
    Hint::Draw(text, 512, 698, {{Hint::Press::Pause, "leave it as it is"}});
    return;
  }
  const bool inputRow = cursor < kInputRows;
  std::vector<Hint::Part> parts = {{Hint::Press::Move, "choose"}};
  if (inputRow) {
    parts.push_back({Hint::Press::Confirm, "set"});
  } else if (cursor >= kResetRow) {
    parts.push_back({Hint::Press::Confirm, cursor == kResetRow ? "reset" : "done"});
  }
  parts.push_back({Hint::Press::Back, "done"});
  Hint::Draw(text, 512, 672, parts);
  if (inputRow) {
    Hint::Draw(text, 512, 698, {{Hint::Press::Right, "add a key or button"}, {Hint::Press::Left, "this input's own"}});
  } else if (cursor < kResetRow) {
    Hint::Draw(text, 512, 698, {{Hint::Press::Left, "change"}, {Hint::Press::Right, "change"}});
  }
}

void OptionsScreen::DrawRow(int row, int y) {
  if (row < kInputRows) {
    text.Draw(kLabelX, y, kInputLabels[row]);
    text.Draw(kKeysX, y, KeysText(options, row));
    int x = kPadX;
    for (int bit = 0; bit < 12; ++bit) {
      if ((options.padButtons[row] & (1 << bit)) != 0) x = text.DrawButton(x, y, 1 << bit) + 6;
    }
    // South confirms whatever the mask says, so it is shown even when unbound; the test avoids
    // drawing it twice.
    if (row == kConfirmInput && (options.padButtons[row] & PAD_BUTTON_SOUTH) == 0) text.DrawButton(x, y, PAD_BUTTON_SOUTH);
    return;
  }
  static constexpr const char* kLabels[] = {"RUMBLE ON A MISS", "FLASHES", "BALLS", "PACE",
                                            "GHOST OF BEST", "RESET TO DEFAULTS", "DONE"};
  // The labels must follow the order of the row constants: row 12 takes index 4, the ghost.
  text.Draw(kLabelX, y, kLabels[row - kRumbleRow]);
  std::string value;
  if (row == kRumbleRow) value = options.rumble ? "ON" : "OFF";
  if (row == kFlashesRow) value = FlashesText(options.flashes);
  if (row == kBallsRow) value = options.contrastBalls ? "HIGH CONTRAST" : "NORMAL";
  if (row == kGhostRow) value = options.ghost ? "ON" : "OFF";
  if (row == kPaceRow) value = std::to_string(options.pace) + " %" + (options.Assisted() ? "  (assisted)" : "");
  if (!value.empty()) text.Draw(kKeysX, y, "< " + value + " >");
}

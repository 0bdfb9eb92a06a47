/*
 * Turns options.cfg into an Options value and back, and hands that value to the platform. Load
 * gives the file's text to Parse, which starts from Defaults and lets ApplyLine change one setting
 * a line; Save stores the text that Format builds. The name tables serve both directions, so a
 * name that is written is also one that can be read. Load and Parse just build a value: the
 * platform receives it when Apply is called.
 */
#include "game/Options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/Platform.h"

namespace {

constexpr const char* kFile = "options.cfg";
constexpr std::size_t kMaxBytes = 64 * 1024;  // far above any real file; the rest is not read
constexpr std::size_t kMaxLine = 200;

// The position is the input number used for keys, padButtons and the platform calls, so the order
// must match the one given at Options::kInputs.
constexpr const char* kInputNames[Options::kInputs] = {"right", "left", "up",    "down",
                                                       "fast",  "slow", "pause", "confirm"};

struct ButtonName {
  int button;
  const char* name;
};

// Searched by bit and by name; its order is also the order in which Format lists an input's
// buttons.
constexpr ButtonName kButtonNames[] = {
    {PAD_BUTTON_SOUTH, "south"},
    {PAD_BUTTON_EAST, "east"},
    {PAD_BUTTON_WEST, "west"},
    {PAD_BUTTON_NORTH, "north"},
    {PAD_BUTTON_BACK, "back"},
    {PAD_BUTTON_START, "start"},
    {PAD_BUTTON_LEFT_SHOULDER, "left shoulder"},
    {PAD_BUTTON_RIGHT_SHOULDER, "right shoulder"},
    {PAD_BUTTON_UP, "up"},
    {PAD_BUTTON_DOWN, "down"},
    {PAD_BUTTON_LEFT, "left"},
    {PAD_BUTTON_RIGHT, "right"},
};

struct Choice {
  Options::Flashes flashes;
  const char* name;
};

constexpr Choice kFlashNames[] = {
    {Options::Flashes::Full, "full"}, {Options::Flashes::Soft, "soft"}, {Options::Flashes::Off, "off"}};

// Dropping '\r' as well lets a file with Windows line ends match the exact names.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

int InputFromName(const std::string& name) {
  for (int i = 0; i < Options::kInputs; ++i) {
    if (name == kInputNames[i]) return i;
  }
  return -1;
}

// One "name = value" line over `options`; false when it cannot be used.
// `seen` notes the inputs whose defaults a first line has replaced.
bool ApplyLine(const std::string& name, const std::string& value, Options& options, bool (&seenKeys)[8],
               bool (&seenPad)[8]) {
  const auto dot = name.find('.');
  if (dot != std::string::npos) {
    const std::string kind = name.substr(0, dot);
    const int input = InputFromName(name.substr(dot + 1));
    if (input < 0 || (kind != "key" && kind != "pad")) return false;
    // "none" has no key or button number, so it is told apart before the check that refuses
    // unknown names.
    const bool none = value == "none";
    const int pressed = kind == "key" ? KeyFromName(value.c_str()) : PadButtonFromName(value);
    // Refused before the input is marked as seen, so a misspelt key leaves the defaults in place.
    if (!none && pressed <= 0) return false;
    // The first good line of an input replaces its defaults; the next ones add.
    bool(&seen)[8] = kind == "key" ? seenKeys : seenPad;
    // Keys and pad buttons are tracked apart: a first "key.up" line clears the default keys of
    // "up" but not its pad buttons.
    if (!seen[input]) {
      seen[input] = true;
      if (kind == "key") options.keys[input].clear();
      else options.padButtons[input] = 0;
    }
    // As a first line, "none" leaves the input empty; after other lines for that input it changes
    // nothing.
    if (none) return true;
    if (kind == "pad") {
      options.padButtons[input] |= pressed;
      return true;
    }
    // With kMaxKeys at 4, a fifth key line for one input is refused and the four before it stay.
    // Pad buttons need no such limit, since they are bits in one int.
    if (static_cast<int>(options.keys[input].size()) >= Options::kMaxKeys) return false;
    options.keys[input].push_back(pressed);
    return true;
  }
  if (name == "rumble" && (value == "on" || value == "off")) {
    options.rumble = value == "on";
    return true;
  }
  if (name == "balls" && (value == "normal" || value == "contrast")) {
    options.contrastBalls = value == "contrast";
    return true;
  }
  if (name == "flashes") {
    for (const Choice& choice : kFlashNames) {
      if (value == choice.name) {
        options.flashes = choice.flashes;
        return true;
      }
    }
    return false;
  }
  if (name == "ghost" && (value == "on" || value == "off")) {
    options.ghost = value == "on";
    return true;
  }
  if (name == "pace" && (value == "100" || value == "75" || value == "50")) {
    // The value has already matched one of three exact strings, so atoi cannot meet bad text here.
    options.pace = std::atoi(value.c_str());
    return true;
  }
  return false;
}

}  // namespace

const char* InputName(int input) { return input >= 0 && input < Options::kInputs ? kInputNames[input] : ""; }

const char* PadButtonName(int button) {
  for (const ButtonName& entry : kButtonNames) {
    if (entry.button == button) return entry.name;
  }
  return "";
}

int PadButtonFromName(const std::string& name) {
  for (const ButtonName& entry : kButtonNames) {
    if (name == entry.name) return entry.button;
  }
  return 0;
}

Options Options::Defaults() {
  Options options;
  int keys[kMaxKeys];
  for (int i = 0; i < kInputs; ++i) {
    const int count = GetDefaultInputKeys(i, keys, kMaxKeys);
    // The second bound keeps the loop inside the local array even if the returned count is larger
    // than kMaxKeys.
    for (int k = 0; k < count && k < kMaxKeys; ++k) options.keys[i].push_back(keys[k]);
    options.padButtons[i] = GetDefaultInputPadButtons(i);
  }
  return options;
}

Options Options::Parse(const std::string& text, std::vector<std::string>& messages) {
  Options options = Defaults();
  bool seenKeys[kInputs] = {};
  bool seenPad[kInputs] = {};
  std::istringstream lines(text);
  std::string line;
  // Blank lines and '#' lines are counted too, so the number in a message is the line's place in
  // the file.
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    const auto equals = trimmed.find('=');
    // The order of the tests matters: the line is split only once an '=' is known to exist. It is
    // split at the first '=', so a later one stays in the value and makes it fail to match.
    const bool used = trimmed.size() <= kMaxLine && equals != std::string::npos &&
                      ApplyLine(Trim(trimmed.substr(0, equals)), Trim(trimmed.substr(equals + 1)), options,
                                seenKeys, seenPad);
    if (!used) messages.push_back(std::string(kFile) + " line " + std::to_string(number) + " ignored");
  }
  return options;
}

std::string Options::Format() const {
  std::string text =
      "# Lumivane options: one setting a line, \"name = value\"; see the README.\n"
      "# key.INPUT and pad.INPUT name one key or button a line (\"none\" for none);\n"
      "# Escape and Return always pause/go back and confirm, the pad's south button confirms.\n";
  for (int i = 0; i < kInputs; ++i) {
    // An empty input must be written as "none"; with no line at all, the next Parse would give it
    // its default keys again.
    if (keys[i].empty()) text += std::string("key.") + kInputNames[i] + " = none\n";
    for (int key : keys[i]) text += std::string("key.") + kInputNames[i] + " = " + KeyName(key) + "\n";
  }
  for (int i = 0; i < kInputs; ++i) {
    if (padButtons[i] == 0) text += std::string("pad.") + kInputNames[i] + " = none\n";
    // One line for each named bit that is set, which Parse joins again with |=.
    for (const ButtonName& entry : kButtonNames) {
      if ((padButtons[i] & entry.button) != 0) text += std::string("pad.") + kInputNames[i] + " = " + entry.name + "\n";
    }
  }
  text += std::string("rumble = ") + (rumble ? "on" : "off") + "\n";
  for (const Choice& choice : kFlashNames) {
    if (choice.flashes == flashes) text += std::string("flashes = ") + choice.name + "\n";
  }
  text += std::string("balls = ") + (contrastBalls ? "contrast" : "normal") + "\n";
  text += "pace = " + std::to_string(pace) + "\n";
  text += std::string("ghost = ") + (ghost ? "on" : "off") + "\n";
  return text;
}

Options Options::Load(std::vector<std::string>& messages) {
  // The buffer is made at full size for the read, then cut to the bytes received, so that Parse
  // does not see the zero padding as a further line.
  std::string text(kMaxBytes, '\0');
  const int read = ReadSmallFile(kFile, text.data(), text.size());
  if (read < 0) {
    // errno still describes the failed read here, so no other call may come between. ENOENT, a
    // missing file, stays quiet unless the result is kReadFailed.
    if (read == kReadFailed || errno != ENOENT) messages.push_back(std::string(kFile) + " could not be read");
    return Defaults();
  }
  text.resize(static_cast<std::size_t>(read));
  return Parse(text, messages);
}

int Options::Save() const {
  const std::string text = Format();
  // Any result but -1 counts as saved, so a caller sees just 0 or -1.
  return WriteFileAtomically(kFile, text.data(), text.size()) == -1 ? -1 : 0;
}

void Options::Apply() const {
  for (int i = 0; i < kInputs; ++i) {
    // An input without keys is passed on too, with a count of 0, so the platform's earlier keys
    // for it are not simply left unmentioned.
    SetInputKeys(i, keys[i].data(), static_cast<int>(keys[i].size()));
    SetInputPadButtons(i, padButtons[i]);
  }
  SetGamePace(pace);
}

#include "app/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#ifndef LUMIVANE_VERSION
#define LUMIVANE_VERSION "unknown"
#endif

namespace {

// Sets an option's field from its value (nullptr for options without one);
// false when the value is not acceptable.
using Apply = bool (*)(CommandLine& line, const char* value);

struct Option {
  const char* name;
  const char* valueName;  // nullptr: the option takes no value
  const char* help;
  Apply apply;
};

bool ParseFrameCount(const char* text, long& count) {
  if (text == nullptr || *text < '0' || *text > '9') return false;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || value < 1) return false;
  count = value;
  return true;
}

const Option kOptions[] = {
    {"--help", nullptr, "show this help and exit",
     [](CommandLine& line, const char*) { return line.help = true; }},
    {"--version", nullptr, "show the version and exit",
     [](CommandLine& line, const char*) { return line.version = true; }},
    {"--verbose", nullptr, "say which data folder and player folder are used",
     [](CommandLine& line, const char*) { return line.verbose = true; }},
    {"--ghost", nullptr, "fly a faint ghost of your best run of the stage you play",
     [](CommandLine& line, const char*) { return line.ghost = true; }},
    {"--data", "DIR", "read the game's data from DIR",
     [](CommandLine& line, const char* value) {
       line.dataFolder = value;
       return *value != '\0';
     }},
    {"--frames", "N", "quit by itself after N frames",
     [](CommandLine& line, const char* value) { return ParseFrameCount(value, line.frames); }},
    {"--replay", "FILE", "play the replay FILE in the window; Escape stops it",
     [](CommandLine& line, const char* value) {
       line.replayFile = value;
       return *value != '\0';
     }},
    {"--check-clear", "FILE", "exit 0 when the replay FILE still clears where it says, else 1",
     [](CommandLine& line, const char* value) {
       line.checkClear = value;
       return *value != '\0';
     }},
};

bool IsReplayFileName(const std::string& word) {
  const std::string ending = ".replay";
  return word.size() > ending.size() && word[0] != '-' &&
         word.compare(word.size() - ending.size(), ending.size(), ending) == 0;
}

const Option* FindOption(const std::string& name) {
  for (const Option& option : kOptions) {
    if (name == option.name) return &option;
  }
  return nullptr;
}

std::string Describe(const Option& option) {
  std::string text = option.name;
  if (option.valueName != nullptr) text += std::string(" ") + option.valueName;
  return text;
}

// Applies one word (and the next, when it is the option's value); returns how
// many words were used, or 0 with `line.error` set.
int ApplyWord(CommandLine& line, const std::string& word, const char* next) {
  const std::size_t equals = word.find('=');
  const std::string name = word.substr(0, equals);
  const Option* option = word.rfind("--", 0) == 0 ? FindOption(name) : nullptr;
  if (option == nullptr && IsReplayFileName(word) && line.replayFile.empty()) {
    line.replayFile = word;  // a file manager opens a replay this way
    return 1;
  }
  if (option == nullptr) {
    line.error = (word.rfind("-", 0) == 0 ? "unknown option '" : "unexpected argument '") + word + "'";
    return 0;
  }
  const bool inlineValue = equals != std::string::npos;
  if (option->valueName == nullptr) {
    if (inlineValue) line.error = std::string(option->name) + " takes no value";
    else option->apply(line, nullptr);
    return line.error.empty() ? 1 : 0;
  }
  const std::string value = inlineValue ? word.substr(equals + 1) : (next != nullptr ? next : "");
  if ((!inlineValue && next == nullptr) || !option->apply(line, value.c_str())) {
    line.error = "option " + Describe(*option) + " needs a valid " + option->valueName;
    return 0;
  }
  return inlineValue ? 1 : 2;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 1; i < argc;) {
    const int used = ApplyWord(line, argv[i], i + 1 < argc ? argv[i + 1] : nullptr);
    if (used == 0) break;
    i += used;
  }
  return line;
}

std::string UsageLine() {
  std::string text = "usage: lumivane";
  for (const Option& option : kOptions) text += " [" + Describe(option) + "]";
  return text + " [FILE.replay]";
}

// The options' texts start in one column, two spaces right of the longest
// option, and wrap at word breaks to stay within a terminal's 80 columns.
std::string HelpText() {
  constexpr std::size_t kWidth = 79;
  std::size_t column = 0;
  for (const Option& option : kOptions) column = std::max(column, 2 + Describe(option).size() + 2);
  std::string text = UsageLine() + "\n\nSteer a UFO through 50 stages past moving balls.\n\n";
  for (const Option& option : kOptions) {
    std::string line = "  " + Describe(option);
    line.resize(column, ' ');
    std::size_t used = column;
    const std::string help = option.help;
    for (std::size_t at = 0; at < help.size();) {
      const std::size_t space = help.find(' ', at);
      const std::string word = help.substr(at, space == std::string::npos ? std::string::npos : space - at);
      at = space == std::string::npos ? help.size() : space + 1;
      if (used > column && used + 1 + word.size() > kWidth) {
        line += "\n" + std::string(column, ' ');
        used = column;
      } else if (used > column) {
        line += ' ';
        used += 1;
      }
      line += word;
      used += word.size();
    }
    text += line + "\n";
  }
  return text;
}

std::string VersionText() { return std::string("lumivane ") + LUMIVANE_VERSION; }

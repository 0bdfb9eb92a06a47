/*
 * Turns the words of the command line into a CommandLine and builds the usage and help texts. Both
 * directions work from one table of options, so a new row is parsed, listed in the usage line and
 * explained in the help without further code. A row's function stores the value and returns false
 * to refuse it; a word that is no option is tried as a replay's file name.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "app/OptionTable.h"

#ifndef LUMIVANE_VERSION
// Stands in when the build defines no version; VersionText then gives "lumivane unknown".
#define LUMIVANE_VERSION "unknown"
#endif

namespace {

using Option = OptionRow<CommandLine>;

// The first character must be a digit because strtol itself would take "+5", "-5" or leading
// spaces. errno is cleared first, since strtol sets it on overflow but does not reset it on
// success. "60" gives 60; "0", "60x" and an overflowing number are refused, leaving count as it
// was.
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
       // An empty value, as in "--data=", is refused, because an empty field means the option was
       // not given.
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

// The name needs something before the ending, so ".replay" alone does not count, and a word
// starting with '-' is left to be an option.
bool IsReplayFileName(const std::string& word) {
  const std::string ending = ".replay";
  return word.size() > ending.size() && word[0] != '-' &&
         word.compare(word.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  // A file manager opens a replay by its name alone.
  line.error = ReadOptions(std::span<const Option>(kOptions), argc, argv, line,
                           [](CommandLine& read, const std::string& word) {
                             // A bare file name is taken only while no replay is set, so a second
                             // one is refused rather than replacing the first.
                             if (!IsReplayFileName(word) || !read.replayFile.empty()) return false;
                             read.replayFile = word;
                             return true;
                           });
  return line;
}

std::string UsageLine() {
  return "usage: lumivane" + OptionsUsage(std::span<const Option>(kOptions)) + " [FILE.replay]";
}

// The options' texts start in one column, two spaces right of the longest
// option, and wrap at word breaks to stay within a terminal's 80 columns.
std::string HelpText() {
  constexpr std::size_t kWidth = 79;
  std::size_t column = 0;
  // Two spaces of indent, the option's own text and two of gap: a longest option of 18 characters
  // puts the help at column 22.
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
      // The extra 1 is the space before the word. With 75 columns used, a three-letter word ends
      // at 79 and stays, while a four-letter one wraps. The first word of a line never wraps, so
      // an overlong word cannot loop or leave an empty line.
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

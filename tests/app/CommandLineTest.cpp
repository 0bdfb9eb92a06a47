/*
 * Tests the command line parser and the usage, help and version texts. The parsing tests run
 * tables of word lists through Parse and compare the resulting fields or the exact error message.
 * The text tests check that the usage line and the help name the same options, and then measure
 * the layout of the help line by line.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts a program name in front, since the parser receives its words as main does, with the name at
// index 0. The list is taken by value, so the insertion leaves the caller's table unchanged.
CommandLine Parse(std::vector<const char*> words) {
  words.insert(words.begin(), "lumivane");
  return ParseCommandLine(static_cast<int>(words.size()), words.data());
}

// One accepted line and the fields it must produce; an option that is not given is expected as
// false, an empty folder or 0 frames.
struct Accepted {
  std::vector<const char*> words;
  bool help, version, verbose;
  const char* dataFolder;
  long frames;
};

TEST(CommandLineTest, AcceptsEveryOptionInEitherValueForm) {
  // Besides the two value forms, these fix two rules: the word after --data is its value even when
  // it starts with dashes, as with --odd, and a repeated option keeps its last value, so a then b
  // gives b.
  const Accepted cases[] = {
      {{}, false, false, false, "", 0},
      {{"--help"}, true, false, false, "", 0},
      {{"--version"}, false, true, false, "", 0},
      {{"--verbose", "--data", "/opt/d"}, false, false, true, "/opt/d", 0},
      {{"--data=rel/dir", "--frames", "300"}, false, false, false, "rel/dir", 300},
      {{"--frames=1", "--data", "--odd"}, false, false, false, "--odd", 1},
      {{"--data", "a", "--data", "b"}, false, false, false, "b", 0},
  };
  for (const Accepted& c : cases) {
    const CommandLine line = Parse(c.words);
    // The empty list needs its own label because front() on an empty vector is undefined.
    SCOPED_TRACE(c.words.empty() ? "(none)" : c.words.front());
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.help, c.help);
    EXPECT_EQ(line.version, c.version);
    EXPECT_EQ(line.verbose, c.verbose);
    EXPECT_EQ(line.dataFolder, c.dataFolder);
    EXPECT_EQ(line.frames, c.frames);
  }
  EXPECT_EQ(Parse({"--replay", "runs/best.replay"}).replayFile, "runs/best.replay");
  EXPECT_EQ(Parse({"--replay=a.replay", "--data", "d"}).replayFile, "a.replay");
  // A file manager opens a replay file by its name alone.
  EXPECT_EQ(Parse({"/home/me/Downloads/stage 12.replay"}).replayFile, "/home/me/Downloads/stage 12.replay");
  EXPECT_EQ(Parse({"--data", "d", "b.replay"}).replayFile, "b.replay");
}

TEST(CommandLineTest, RefusesBadLinesNamingTheFault) {
  // The message must match in full. The 20-digit number is too large for a 64-bit long, and the
  // line with --bogus shows that a later --help does not hide an earlier fault. A bare .replay has
  // no name before the extension and is refused.
  const std::pair<std::vector<const char*>, const char*> cases[] = {
      {{"--fast"}, "unknown option '--fast'"},
      {{"-h"}, "unknown option '-h'"},
      {{"stage1"}, "unexpected argument 'stage1'"},
      {{"--data"}, "option --data DIR needs a valid DIR"},
      {{"--data="}, "option --data DIR needs a valid DIR"},
      {{"--frames", "0"}, "option --frames N needs a valid N"},
      {{"--frames", "-5"}, "option --frames N needs a valid N"},
      {{"--frames", "12x"}, "option --frames N needs a valid N"},
      {{"--frames", "99999999999999999999"}, "option --frames N needs a valid N"},
      {{"--help=yes"}, "--help takes no value"},
      {{"--replay"}, "option --replay FILE needs a valid FILE"},
      {{"--verbose", "--bogus", "--help"}, "unknown option '--bogus'"},
      {{"a.replay", "b.replay"}, "unexpected argument 'b.replay'"},
      {{".replay"}, "unexpected argument '.replay'"},
  };
  for (const auto& [words, error] : cases) {
    const CommandLine line = Parse(words);
    EXPECT_EQ(line.error, error) << words.front();
  }
}

TEST(CommandLineTest, HelpListsEveryOptionUnderTheUsageLine) {
  const std::string usage = UsageLine();
  // rfind with position 0 can match only at the very start, so a result of 0 means that the text
  // begins with these words.
  EXPECT_EQ(usage.rfind("usage: lumivane ", 0), 0u);
  const std::string help = HelpText();
  EXPECT_EQ(help.rfind(usage + "\n", 0), 0u);
  for (const char* name : {"--help", "--version", "--verbose", "--data DIR", "--frames N", "--replay FILE"}) {
    EXPECT_NE(usage.find(name), std::string::npos) << name;
    // The line feed and two spaces require the option to open a line of its own; a mention inside
    // another option's text does not count.
    EXPECT_NE(help.find("\n  " + std::string(name)), std::string::npos) << name;
  }
  EXPECT_EQ(VersionText().rfind("lumivane ", 0), 0u);
}

// Every option's text starts in the same column, and no line of the options
// runs past 79 characters (a long text goes on under itself).
TEST(CommandLineTest, HelpTextsStartInOneColumnAndWrapUnderIt) {
  const std::string help = HelpText();
  std::size_t column = std::string::npos;
  std::size_t options = 0;
  std::size_t from = help.find("\n  --");
  ASSERT_NE(from, std::string::npos);
  // The walk needs the help to end in a line feed: without one, end would be npos, and end + 1
  // would wrap to 0 and start again from the top.
  for (std::size_t at = from + 1; at < help.size();) {
    const std::size_t end = help.find('\n', at);
    const std::string line = help.substr(at, end - at);
    at = end + 1;
    EXPECT_LE(line.size(), 79u) << line;
    const bool option = line.rfind("  --", 0) == 0;
    // On an option line the search begins at the first double space after the indent, the gap
    // before the text: "  --help  Shows" has it at 8 and its text at 10. A continuation line is
    // measured from its first character.
    const std::size_t starts = line.find_first_not_of(' ', option ? line.find("  ", 2) : 0);
    if (option) ++options;
    if (column == std::string::npos) column = starts;
    EXPECT_EQ(starts, column) << line;
  }
  // Guards against a walk that met too few option lines to prove anything; six is how many options
  // the test above looks for.
  EXPECT_GE(options, 6u);
}

}  // namespace

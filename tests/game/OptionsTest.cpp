/*
 * Checks that game options survive a trip through options.cfg, and that a missing, partly broken
 * or nonsense file still yields usable values. Most tests go through the file, one feeds text
 * straight to Parse, and complaints come back in a vector that the caller supplies. The last test
 * reaches the input layer: Apply changes the shared key bindings, so it applies the defaults again
 * before it ends.
 */
#include "game/Options.h"

#include <gtest/gtest.h>

#include "support/ScratchTest.h"

class OptionsTest : public ScratchTest {};

TEST_F(OptionsTest, WrittenOptionsReadBackTheSame) {
  Options options = Options::Defaults();
  options.keys[0] = {KeyFromName("D"), KeyFromName("Keypad 6")};
  // An input with no keys must come back empty, not with its default keys.
  options.keys[4].clear();
  options.padButtons[6] = PAD_BUTTON_NORTH | PAD_BUTTON_START;
  options.rumble = true;
  options.flashes = Options::Flashes::Soft;
  options.contrastBalls = true;
  options.pace = 75;
  options.ghost = true;
  ASSERT_EQ(options.Save(), 0);
  std::vector<std::string> messages;
  EXPECT_EQ(Options::Load(messages), options);
  EXPECT_TRUE(messages.empty());
}

TEST_F(OptionsTest, MissingFileGivesTheDefaultsQuietly) {
  std::vector<std::string> messages;
  EXPECT_EQ(Options::Load(messages), Options::Defaults());
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(Options::Defaults().Assisted());
}

// Each broken line is named and skipped; the lines around it still count.
TEST_F(OptionsTest, BrokenLinesAreIgnoredWithAMessage) {
  struct Case {
    const char* line;
  } cases[] = {
      {"pace = 60"},         {"key.right = NoSuchKey"}, {"key.sideways = D"}, {"rumble"},
      {"pad.fast = thumb"},  {"flashes = blinding"},    {"= on"},             {"\x01\xff\xfe garbage"},
      {"balls = contrast = normal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<std::string> messages;
    // The bad line sits second, between two good ones, so the message must carry number 2 and pace
    // must still be read after it.
    const Options options = Options::Parse(std::string("rumble = on\n") + c.line + "\npace = 50\n", messages);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "options.cfg line 2 ignored");
    EXPECT_TRUE(options.rumble);
    EXPECT_EQ(options.pace, 50);
    EXPECT_EQ(options.keys[0], Options::Defaults().keys[0]);
  }
}

TEST_F(OptionsTest, AFileOfNonsenseGivesTheDefaults) {
  std::string junk(100000, '\0');
  // 7919 leaves 138 modulo the prime 251, so any 251 bytes in a row hold each value from 0 to 250
  // once, NUL and newline included.
  for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 7919) % 251);
  WriteFile("options.cfg", junk);
  std::vector<std::string> messages;
  const Options options = Options::Load(messages);
  EXPECT_FALSE(messages.empty());
  EXPECT_EQ(options.pace, 100);
  EXPECT_FALSE(options.rumble);
}

// A key bound to one input leaves the others; Escape and Return keep their inputs.
TEST_F(OptionsTest, AppliedKeysFeedTheirInputs) {
  Options options = Options::Defaults();
  options.keys[4] = {KeyFromName("Right"), KeyFromName("Escape")};
  options.Apply();
  int keys[4];
  // Escape is dropped from the list, so one key is left, not two.
  ASSERT_EQ(GetInputKeys(4, keys, 4), 1);
  EXPECT_EQ(keys[0], KeyFromName("Right"));
  // Right now belongs to input 4, which leaves input 0 with nothing.
  EXPECT_EQ(GetInputKeys(0, keys, 4), 0);
  Options::Defaults().Apply();
  EXPECT_EQ(GetInputKeys(0, keys, 4), 1);
}

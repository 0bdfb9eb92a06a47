/*
 * Checks the replay text format in both directions without running the game: FormatReplay turns a
 * Replay into text, and ParseReplay fills a Replay from text. On bad input parsing returns false
 * and puts the reason into the error string as "line N: ...", which the tests compare in full, so
 * a change of wording or of line counting breaks them. The input is a Replay built in code, text
 * written in the source, or seed files on disk, and the tests share no state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "replay/ReplayFile.h"

namespace {

// The replay is written out and read into a second, freshly built Replay, so the values compared
// at the end must have travelled through the text.
TEST(ReplayFormat, RoundTripKeepsEveryFieldAndRunLengthCodesTheInput) {
  Replay replay;
  replay.stage = 12;
  replay.slot = 3;
  replay.seed = 4242;
  replay.clearedStages = {1, 2, 3};
  // Six frames in three runs of equal input: three with nothing held, two with Right and Z, one
  // with Enter. They are expected as the lines "3 .", "2 RZ" and "1 N".
  replay.inputs = {0, 0, 0, kReplayRight | kReplayZ, kReplayRight | kReplayZ, kReplayEnter};
  replay.outcome = Replay::Outcome::Cleared;
  replay.outcomeFrame = 6;
  replay.checks = {{300, 0xdeadbeef}};
  // An entry is a frame number and the readings taken in that frame, of which there may be
  // several. Readings must not go back, within a frame or from one to the next: here 1000, 1016,
  // then 1033.
  replay.clocks = {{1, {1000, 1016}}, {2, {1033}}};
  replay.onward = true;
  replay.onwardPauseCursor = 2;
  // 41.25 is exact in binary, so the comparison after the round trip needs no tolerance.
  replay.onwardClock = 41.25f;
  replay.heldBefore[3] = 56;  // Down
  replay.heldBefore[7] = 1;   // Enter
  replay.stageData = {{12, 0x5be0c41du}};

  const std::string text = FormatReplay(replay);
  // Keys left unset are not written: slots 3 and 7 give the pairs D 56 and N 1, and the line ends
  // there.
  EXPECT_NE(text.find("held D 56 N 1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("3 .\n2 RZ\n1 N\n"), std::string::npos) << text;

  Replay back;
  std::string error;
  ASSERT_TRUE(ParseReplay(text, back, error)) << error;
  EXPECT_EQ(back.stage, 12);
  EXPECT_EQ(back.slot, 3);
  EXPECT_EQ(back.seed, 4242u);
  EXPECT_EQ(back.clearedStages, replay.clearedStages);
  EXPECT_EQ(back.inputs, replay.inputs);
  EXPECT_EQ(back.outcome, Replay::Outcome::Cleared);
  EXPECT_EQ(back.outcomeFrame, 6);
  EXPECT_TRUE(back.onward);
  EXPECT_EQ(back.onwardPauseCursor, 2);
  EXPECT_EQ(back.onwardClock, 41.25f);
  EXPECT_EQ(back.heldBefore, replay.heldBefore);
  EXPECT_EQ(back.stageData, replay.stageData);
  ASSERT_EQ(back.clocks.size(), 2u);
  EXPECT_EQ(back.clocks[0].readings, (std::vector<int>{1000, 1016}));
  EXPECT_EQ(back.clocks[1].frame, 2);
  EXPECT_EQ(back.clocks[1].readings, std::vector<int>{1033});
  ASSERT_EQ(back.checks.size(), 1u);
  EXPECT_EQ(back.checks[0].sum, 0xdeadbeefu);
}

// The range 1-3 and the lone 7 give stages 1, 2, 3 and 7, and "10 U" gives ten frames of Up. A
// comment on a line of its own is kept in the notes with its # sign, while the one behind "10 U"
// is dropped.
TEST(ReplayFormat, HandWrittenReplayWithRangesAndCommentsReads) {
  const char* text =
      "# stage 1, straight up\n"
      "lumivane-replay 1\n"
      "start title\n"
      "cleared 1-3 7\n"
      "settings 1 0 1 1 0\n"
      "expect ends 500\n"
      "frames\n"
      "10 U  # go\n"
      "end\n";
  Replay replay;
  std::string error;
  ASSERT_TRUE(ParseReplay(text, replay, error)) << error;
  EXPECT_EQ(replay.start, Replay::Start::Title);
  EXPECT_EQ(replay.clearedStages, (std::vector<int>{1, 2, 3, 7}));
  EXPECT_EQ(replay.settings, (std::vector<int>{1, 0, 1, 1, 0}));
  EXPECT_EQ(replay.inputs, std::vector<std::uint8_t>(10, kReplayUp));
  EXPECT_TRUE(replay.checks.empty());
  EXPECT_EQ(replay.notes, std::vector<std::string>{"# stage 1, straight up"});
  // rfind from position 0 can match at the very start and nowhere else, so this asks that the kept
  // comment is written back ahead of the version line.
  EXPECT_EQ(FormatReplay(replay).rfind("# stage 1, straight up\nlumivane-replay 1\n", 0), 0u);
}

TEST(ReplayFormat, RejectsBrokenFilesWithTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Some limits hold across lines. Runs of 9999999 and 2 frames add up to 10000001, the count also
  // refused as a single run, so the error falls on the second run. Clock frames must rise, a later
  // reading may not drop from 50 to 49, and a stage may not have two data lines. Ranges are for
  // cleared: settings refuses 0-4 even though it would spell out five values, the number that
  // settings takes.
  const Case cases[] = {
      {"", "line 0: empty file"},
      {"lumivane-replay 2\n", "line 1: unknown replay version"},
      {"lumivane-replay 1\nstart stage 51\nexpect cleared 1\n", "line 2: cannot read 'start'"},
      {"lumivane-replay 1\nexpect cleared 1\nframes\n5 Q\n", "line 4: bad input run"},
      {"lumivane-replay 1\nexpect cleared 1\nframes\n0 R\n", "line 4: bad input run"},
      {"lumivane-replay 1\ncheck 300 xyz\nexpect cleared 1\n", "line 2: cannot read 'check'"},
      {"lumivane-replay 1\nstart stage 3\n", "line 2: no expected outcome"},
      {"lumivane-replay 1\nclock 4\nexpect cleared 1\n", "line 2: cannot read 'clock'"},
      {"lumivane-replay 1\nclock 4 10 x\nexpect cleared 1\n", "line 2: cannot read 'clock'"},
      {"lumivane-replay 1\nclock 4 10\nclock 4 12\nexpect cleared 1\n", "line 3: cannot read 'clock'"},
      // Numbers out of their range, however large, are refused before any use.
      {"lumivane-replay 1\ncleared 2147483647\nexpect cleared 1\n", "line 2: cannot read 'cleared'"},
      {"lumivane-replay 1\ncleared 1-100001\nexpect cleared 1\n", "line 2: cannot read 'cleared'"},
      {"lumivane-replay 1\ncleared 5-2\nexpect cleared 1\n", "line 2: cannot read 'cleared'"},
      {"lumivane-replay 1\ncleared 0\nexpect cleared 1\n", "line 2: cannot read 'cleared'"},
      {"lumivane-replay 1\ncleared 1-11,14\nexpect cleared 1\n", "line 2: cannot read 'cleared'"},
      {"lumivane-replay 1\nsettings 2147483648 1 0 0 0\nexpect cleared 1\n", "line 2: cannot read 'settings'"},
      {"lumivane-replay 1\nsettings 0-2147483647\nexpect cleared 1\n", "line 2: cannot read 'settings'"},
      {"lumivane-replay 1\nsettings 0-4\nexpect cleared 1\n", "line 2: cannot read 'settings'"},
      {"lumivane-replay 1\nsettings 1 1 0 0 0 0\nexpect cleared 1\n", "line 2: cannot read 'settings'"},
      {"lumivane-replay 1\nslot 5\nexpect cleared 1\n", "line 2: cannot read 'slot'"},
      {"lumivane-replay 1\nstart stage -1\nexpect cleared 1\n", "line 2: cannot read 'start'"},
      {"lumivane-replay 1\nseed 4294967296\nexpect cleared 1\n", "line 2: cannot read 'seed'"},
      {"lumivane-replay 1\nexpect ends 2147483647\n", "line 2: cannot read 'expect'"},
      {"lumivane-replay 1\nexpect cleared 10000001\n", "line 2: cannot read 'expect'"},
      {"lumivane-replay 1\nexpect cleared 1\nframes\n10000001 R\n", "line 4: bad input run"},
      {"lumivane-replay 1\nexpect cleared 1\nframes\n9999999 R\n2 R\n", "line 5: bad input run"},
      {"lumivane-replay 1\nclock 1 2147483647 2147483647\nexpect cleared 1\n", "line 2: cannot read 'clock'"},
      {"lumivane-replay 1\nclock 2 -2147483648\nexpect cleared 1\n", "line 2: cannot read 'clock'"},
      {"lumivane-replay 1\nclock 1 50 40\nexpect cleared 1\n", "line 2: cannot read 'clock'"},
      {"lumivane-replay 1\nclock 1 50\nclock 2 49\nexpect cleared 1\n", "line 3: cannot read 'clock'"},
      {"lumivane-replay 1\nclock 10000001 5\nexpect cleared 1\n", "line 2: cannot read 'clock'"},
      {"lumivane-replay 1\ncheck 600 1\ncheck 300 2\nexpect cleared 1\n", "line 3: cannot read 'check'"},
      {"lumivane-replay 1\ncheck -300 1\nexpect cleared 1\n", "line 2: cannot read 'check'"},
      {"lumivane-replay 1\ndata 51 0\nexpect cleared 1\n", "line 2: cannot read 'data'"},
      {"lumivane-replay 1\ndata 3 0\ndata 3 0\nexpect cleared 1\n", "line 3: cannot read 'data'"},
      {"lumivane-replay 1\nonward 0 inf\nexpect cleared 1\n", "line 2: cannot read 'onward'"},
      {"lumivane-replay 1\nonward 0 nan\nexpect cleared 1\n", "line 2: cannot read 'onward'"},
      {"lumivane-replay 1\nonward 0 1e38\nexpect cleared 1\n", "line 2: cannot read 'onward'"},
      {"lumivane-replay 1\nonward 0 -1\nexpect cleared 1\n", "line 2: cannot read 'onward'"},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so that a message left by an earlier one cannot make a later one
    // pass.
    Replay replay;
    std::string error;
    EXPECT_FALSE(ParseReplay(c.text, replay, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// A byte-order mark that an editor put at the top is not part of the text; a
// stage listed twice, or in a range and alone, is one stage.
TEST(ReplayFormat, ReadsPastAByteOrderMarkAndListsEachClearedStageOnce) {
  Replay replay;
  std::string error;
  // The stages come unsorted and overlapping, and the result must still be 1 to 50 in rising
  // order. The lines end in carriage return and line feed, which must not stick to the last value.
  // The \xBF escape stops before the letter l because that is no hexadecimal digit; a letter from
  // a to f there would be drawn into the escape.
  ASSERT_TRUE(ParseReplay("\xEF\xBB\xBFlumivane-replay 1\r\ncleared 9 1-3 2 50 1-50\r\nexpect cleared 7\r\n",
                          replay, error))
      << error;
  std::vector<int> all(50);
  for (int i = 0; i < 50; ++i) all[static_cast<std::size_t>(i)] = i + 1;
  EXPECT_EQ(replay.clearedStages, all);
  EXPECT_EQ(replay.outcomeFrame, 7);
}

// Comments are kept, but a file made only of them cannot take up memory without end.
TEST(ReplayFormat, RefusesMoreCommentLinesThanItKeeps) {
  std::string text = "lumivane-replay 1\nexpect cleared 1\n";
  for (std::size_t i = 0; i <= kMaxReplayNotes; ++i) text += "#\n";
  Replay replay;
  std::string error;
  EXPECT_FALSE(ParseReplay(text, replay, error));
  EXPECT_EQ(error, "line " + std::to_string(kMaxReplayNotes + 3) + ": too many comment lines");
}

TEST(ReplayFormat, RefusesAClockLineWithMoreReadingsThanAFrameTakes) {
  std::string line = "clock 1";
  // One reading over the limit again. The value 5 is in range and equal readings may follow one
  // another, so the count alone is the reason for the refusal.
  for (std::size_t i = 0; i <= kMaxReplayClockReadings; ++i) line += " 5";
  Replay replay;
  std::string error;
  EXPECT_FALSE(ParseReplay("lumivane-replay 1\nexpect cleared 1\n" + line + "\n", replay, error));
  EXPECT_EQ(error, "line 3: cannot read 'clock'");
}

// The replay fuzzer's seeds: those meant to be read are, and those made to
// hurt are refused where they hurt.
TEST(ReplayFormat, TheFuzzSeedsReadOrAreRefusedAtTheirLine) {
  const std::filesystem::path seeds = LUMIVANE_REPLAY_SEEDS;
  const struct {
    const char* seed;
    const char* error;  // "" when it reads
  } cases[] = {
      {"every-line", ""},
      {"edges", ""},
      {"byte-order-mark", ""},
      {"stage3", ""},
      {"cleared-intmax", "line 3: cannot read 'cleared'"},
      {"cleared-ranges", "line 3: cannot read 'cleared'"},
      {"settings-range", "line 3: cannot read 'settings'"},
      {"clock-overflow", "line 4: cannot read 'clock'"},
      {"ends-intmax", "line 3: cannot read 'expect'"},
      {"frames-past-limit", "line 6: bad input run"},
      {"clock-readings", "line 4: cannot read 'clock'"},
      {"onward-data", "line 4: cannot read 'onward'"},
  };
  for (const auto& c : cases) {
    // Binary mode hands the parser the bytes as stored, without line-end translation on platforms
    // that do it. The temporary stream lives until the end of the statement, long enough for its
    // buffer to be copied.
    std::ostringstream text;
    text << std::ifstream(seeds / c.seed, std::ios::binary).rdbuf();
    // A seed that is missing or cannot be opened gives empty text. Stopping here names that seed
    // instead of reporting a puzzling parser error.
    ASSERT_FALSE(text.str().empty()) << c.seed;
    Replay replay;
    std::string error;
    // An empty expected error marks a seed that must be read, so the parser has to return true for
    // exactly those, and its error string must then stay empty.
    EXPECT_EQ(ParseReplay(text.str(), replay, error), *c.error == '\0') << c.seed << ": " << error;
    EXPECT_EQ(error, c.error) << c.seed;
  }
}

}  // namespace

// The stage each slot played last: the file's lines, a stage start noting
// its stage, and a write that fails.
#include <string>
#include <vector>

#include "GameWorld.h"
#include "game/LastPlayed.h"
#include "platform/deterministic/Deterministic.h"

namespace {

// A stage of 0 means none. Spaces and a carriage return around a number are accepted, while 51, -4
// and x9 each read as 0 without shifting the later slots. Blank lines count too, so "\n\n9" puts 9
// in the third slot even with no final newline. A sixth line is ignored.
TEST(LastPlayedParse, ReadsALineASlotAndAnythingElseAsNone) {
  struct Case {
    std::string text;
    std::vector<int> stages;
  } cases[] = {
      {"0\n38\n2\n49\n50\n", {0, 38, 2, 49, 50}},
      {"7\n", {7, 0, 0, 0, 0}},
      {"", {0, 0, 0, 0, 0}},
      {"12\r\n 3 \n51\n-4\nx9\n", {12, 3, 0, 0, 0}},
      {"1\n2\n3\n4\n5\n6\n", {1, 2, 3, 4, 5}},
      {"\n\n9", {0, 0, 9, 0, 0}},
  };
  for (const Case& c : cases) {
    int stages[LastPlayed::kSlotCount];
    LastPlayed::Parse(c.text.data(), static_cast<int>(c.text.size()), stages);
    EXPECT_EQ(std::vector<int>(stages, stages + LastPlayed::kSlotCount), c.stages) << c.text;
  }
}

class LastPlayedFile : public GameWorld {};

TEST_F(LastPlayedFile, AStageStartNotesItsStageForItsSlotOnly) {
  WriteText(LastPlayed::kPath, "4\n0\n0\n11\n0\n");
  AllPictures();
  // Start selects save slot 0, so the first line is the one expected to change.
  Start(7);
  EXPECT_EQ(LastPlayed::Read(0), 4);  // not before the first frame
  Frame();
  EXPECT_EQ(ReadFile(LastPlayed::kPath), "7\n0\n0\n11\n0\n");
  EXPECT_EQ(LastPlayed::Read(0), 7);
  EXPECT_EQ(LastPlayed::Read(3), 11);
}

TEST_F(LastPlayedFile, AFailedWriteLeavesTheFileAsItWas) {
  WriteText(LastPlayed::kPath, "4\n5\n");
  det::FailWriteStep(det::WriteStep::Write);
  EXPECT_FALSE(LastPlayed::Write(1, 20));
  // The forced failure is lifted here so that the refusals below come from the arguments, and the
  // last write can succeed.
  det::FailWriteStep(det::WriteStep::None);
  EXPECT_EQ(ReadFile(LastPlayed::kPath), "4\n5\n");
  EXPECT_FALSE(LastPlayed::Write(5, 20));  // no such slot
  EXPECT_FALSE(LastPlayed::Write(0, 51));  // no such stage
  // Slot 2 lies past the two lines in the file, so the write fills it out to five, with 0 for the
  // slots that had none.
  EXPECT_TRUE(LastPlayed::Write(2, 20));
  EXPECT_EQ(ReadFile(LastPlayed::kPath), "4\n5\n20\n0\n0\n");
}

}  // namespace

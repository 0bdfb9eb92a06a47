// The stage-file byte rules, fed from memory: header, field counting, CR LF,
// unterminated last records, 0xFF, over-long fields, table and grid limits.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "stage/MemoryBytes.h"
#include "stage/Stage.h"

namespace {

// An entry as the stage holds it: x and y already in pixels, `third` being the kind of a start or
// the link of a goal.
struct Entry {
  int x, y, third;
};

// `bytes` is a std::string because a case may contain a NUL byte, at which a plain C string would
// end.
struct CellCase {
  const char* name;
  std::string bytes;
  std::vector<Entry> entries;  // entries 0.. as stored; every later entry stays 0
};

// Makes gtest show the case's name in its messages instead of the raw bytes.
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

std::string Repeat(const std::string& line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += line;
  return out;
}

// The bytes stay owned by `text`, which must outlive the result.
MemoryBytes BytesOf(const std::string& text) {
  // Passed on as unsigned bytes, so 0xFF arrives as 255 whether or not plain char is signed.
  return MemoryBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}
// Passing a temporary fails to compile, since its bytes would be gone before the reader used them.
// This is why the tests keep their text in a named string.
MemoryBytes BytesOf(std::string&&) = delete;

// Cell 3,5 becomes 150, 250. With commas and line feeds equal, "3 5 1" and "4 6 0" form two
// records despite the odd line breaks. 0xFF drops the record it stands in. The NUL case gives its
// length, 10, to keep the bytes after the NUL; its field reads as 3, the 9 being ignored. Of
// "0000000012345" the first nine bytes make 1, hence x = 90. The huge indices are held to 100000
// either way before scaling: 100000 * 30 + 60 = 3000060; the third number is held to -1000000.
const std::vector<CellCase> kCellCases = {
    {"LineFeeds", "c,r,k\n3,5,1\n", {{150, 250, 1}}},
    {"CrLf", "c,r,k\r\n3,5,1\r\n", {{150, 250, 1}}},
    {"MissingFinalLineFeedDropsLastRecord", "h\n3,5,1\n10,2,0", {{150, 250, 1}}},
    {"EmptyFile", "", {}},
    {"OnlyLineWithoutLineFeed", "3,5,1", {}},
    {"HeaderOnly", "c,r,k\n", {}},
    {"CommaAndLineFeedInterchangeable", "h\n3\n5\n1,4,6,0,", {{150, 250, 1}, {180, 280, 0}}},
    {"ByteFFEndsReading", "h\n3,5,1\n4,6\xff,2\n7,7,7\n", {{150, 250, 1}}},
    {"ByteFFInHeaderEndsReading", "h\xff\n3,5,1\n", {}},
    {"NulByteEndsTheNumberOnly", std::string("h\n3\0" "9,5,1\n", 10), {{150, 250, 1}}},
    {"EmptyFieldsReadAsZero", "h\n,,\n", {{60, 100, 0}}},
    {"BlanksAndSignsAsAtoi", "h\n  -2,+3,7x\n", {{0, 190, 7}}},
    {"LongFieldKeepsNineBytes", "h\n0000000012345,1,1\n", {{90, 130, 1}}},
    {"HugeCellIndexIsHeldFarOutsideEveryGrid", "h\n999999999,-999999999,-999999999\n",
     {{3000060, -2999900, -1000000}}},
};

class StartAndGoalFiles : public testing::TestWithParam<CellCase> {};

// Feeds the same bytes to both readers, which must follow the same rules. Neither needs the grids
// to be sized first.
TEST_P(StartAndGoalFiles, StoreTheirEntriesInOrder) {
  const CellCase& c = GetParam();
  Stage stage(1);
  MemoryBytes start = BytesOf(c.bytes);
  MemoryBytes goal = BytesOf(c.bytes);
  stage.ReadStartBytes(start);
  stage.ReadGoalBytes(goal);
  // Walks the whole table, not just the expected entries, so a stray extra record fails too.
  for (int i = 0; i < Stage::kMaxStarts; ++i) {
    const Entry want = i < static_cast<int>(c.entries.size()) ? c.entries[i] : Entry{0, 0, 0};
    SCOPED_TRACE(i);
    EXPECT_EQ(stage.GetStartX(i), want.x);
    EXPECT_EQ(stage.GetStartY(i), want.y);
    EXPECT_EQ(stage.GetStartKind(i), want.third);
    EXPECT_EQ(stage.GetGoalX(i), want.x);
    EXPECT_EQ(stage.GetGoalY(i), want.y);
    EXPECT_EQ(stage.GetGoalLink(i), want.third);
  }
}

// gtest builds the test names from these, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Bytes, StartAndGoalFiles, testing::ValuesIn(kCellCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartAndGoalFiles, RecordsPastTheFiftiethAreIgnored) {
  Stage stage(1);
  // Each group has its own number, so the last slot tells whether a later record overwrote it: it
  // must still hold 1, not 2 or 3.
  const std::string text = "h\n" + Repeat("1,1,1\n", 50) + "2,2,2\n" + Repeat("3,3,3\n", 20);
  MemoryBytes bytes = BytesOf(text);
  stage.ReadGoalBytes(bytes);
  EXPECT_EQ(stage.GetGoalLink(49), 1);
  EXPECT_EQ(stage.GetGoalX(49), 90);
  EXPECT_EQ(stage.GetGoalLink(50), 0);  // outside the table: reads as 0
}

// Names the 17 fields of an enemy record. The reader skips this line, so the order of the fields
// is what counts, not the names.
constexpr const char* kEnemyHeader = "kind,x,y,speed,pattern,scale,delay,l0x,l0y,l1x,l1y,l2x,l2y,l3x,l3y,l4x,l4y\n";

// Positions are pixels with the field's corner added: 15 + 60 = 75 and -20 + 100 = 80. The delay
// is cut toward zero, so 2.9 gives 2 and -7.9 gives -7; rounding down would give -8.
TEST(EnemyFile, ConvertsEveryColumn) {
  Stage stage(1);
  const std::string text = std::string(kEnemyHeader) +
                           "0,15,-20,1,10,1,2.9,0,0,0,0,0,0,0,0,0,0\r\n"
                           "3,1.5,2.25,0.5,210,2,-7.9,1,-2,3,-4,5,-6,7,-8,9,-10\n"
                           "0,216.2592,457.368,1,1,1,0,0,0,0,0,0,0,0,0,0,0\n";
  MemoryBytes bytes = BytesOf(text);
  stage.ReadEnemyBytes(bytes);
  ASSERT_EQ(stage.GetEnemyCount(), 3);
  EXPECT_EQ(stage.GetEnemyKind(0), 0);
  EXPECT_EQ(stage.GetEnemyX(0), 75.0f);
  EXPECT_EQ(stage.GetEnemyY(0), 80.0f);
  EXPECT_EQ(stage.GetEnemySpeed(0), 1.0f);
  EXPECT_EQ(stage.GetEnemyPattern(0), 10);
  EXPECT_EQ(stage.GetEnemyScale(0), 1.0f);
  EXPECT_EQ(stage.GetEnemyDelay(0), 2);

  EXPECT_EQ(stage.GetEnemyKind(1), 3);
  EXPECT_EQ(stage.GetEnemyX(1), 61.5f);
  EXPECT_EQ(stage.GetEnemyY(1), 102.25f);
  EXPECT_EQ(stage.GetEnemySpeed(1), 0.5f);
  EXPECT_EQ(stage.GetEnemyPattern(1), 210);
  EXPECT_EQ(stage.GetEnemyScale(1), 2.0f);
  EXPECT_EQ(stage.GetEnemyDelay(1), -7);
  const std::vector<float> legs = {stage.GetEnemyLegX0(1), stage.GetEnemyLegY0(1), stage.GetEnemyLegX1(1),
                                   stage.GetEnemyLegY1(1), stage.GetEnemyLegX2(1), stage.GetEnemyLegY2(1),
                                   stage.GetEnemyLegX3(1), stage.GetEnemyLegY3(1), stage.GetEnemyLegX4(1),
                                   stage.GetEnemyLegY4(1)};
  // Ten different values with alternating signs, so two legs or axes read in the wrong order
  // cannot pass.
  EXPECT_EQ(legs, (std::vector<float>{1, -2, 3, -4, 5, -6, 7, -8, 9, -10}));

  // The offset is added to the full-precision value, then rounded once:
  // 216.2592 + 60 and 457.368 + 100 round differently from the rounded field plus the offset.
  EXPECT_EQ(stage.GetEnemyX(2), 0x1.14425ap+8f);  // 276.25918579...
  EXPECT_EQ(stage.GetEnemyY(2), 0x1.16af1ap+9f);  // 557.36798095...
}

// Records are formed by counting 17 fields, not by lines. The surplus 5 becomes the second
// record's kind, and the 16 fields of the next line complete it, so its 6 and 7 land in x and y.
TEST(EnemyFile, EighteenthFieldStartsTheNextRecord) {
  Stage stage(1);
  const std::string text = std::string(kEnemyHeader) +
                           "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,5\n"
                           "6,7,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n";
  MemoryBytes bytes = BytesOf(text);
  stage.ReadEnemyBytes(bytes);
  ASSERT_EQ(stage.GetEnemyCount(), 2);
  EXPECT_EQ(stage.GetEnemyKind(0), 1);
  EXPECT_EQ(stage.GetEnemyKind(1), 5);
  EXPECT_EQ(stage.GetEnemyX(1), 66.0f);  // the shifted "6" is read as x
  EXPECT_EQ(stage.GetEnemyY(1), 107.0f);
}

// Far beyond every stage, and small enough for all later arithmetic.
TEST(EnemyFile, ExtremeNumbersAreHeldToTheirRangeAndNanReadsAsZero) {
  Stage stage(1);
  const std::string text = std::string(kEnemyHeader) +
                           "999999999,1e39,nan,-1e39,-99999999,inf,9e99,inf,-1e38,0,0,0,0,0,0,0,0\n";
  MemoryBytes bytes = BytesOf(text);
  stage.ReadEnemyBytes(bytes);
  ASSERT_EQ(stage.GetEnemyCount(), 1);
  EXPECT_EQ(stage.GetEnemyKind(0), 1000000);
  // The limit holds for the sum with the offset: x is 1000000, not 1000060.
  EXPECT_EQ(stage.GetEnemyX(0), 1.0e6f);
  // NaN counts as 0, so only the offset of 100 is left.
  EXPECT_EQ(stage.GetEnemyY(0), 100.0f);
  EXPECT_EQ(stage.GetEnemySpeed(0), -1.0e6f);
  EXPECT_EQ(stage.GetEnemyPattern(0), -1000000);
  EXPECT_EQ(stage.GetEnemyScale(0), 1.0e6f);
  EXPECT_EQ(stage.GetEnemyDelay(0), 1000000);
  EXPECT_EQ(stage.GetEnemyLegX0(0), 1.0e6f);
  EXPECT_EQ(stage.GetEnemyLegY0(0), -1.0e6f);
}

TEST(EnemyFile, RecordsPastTheSevenHundredthAreIgnored) {
  Stage stage(1);
  // The extra record has kind 9, so it would be noticed if it replaced the last stored enemy of
  // kind 4.
  const std::string text = std::string(kEnemyHeader) + Repeat("4,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n", 700) +
                           "9,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n";
  MemoryBytes bytes = BytesOf(text);
  stage.ReadEnemyBytes(bytes);
  EXPECT_EQ(stage.GetEnemyCount(), 700);
  EXPECT_EQ(stage.GetEnemyKind(699), 4);
}

// Names the 14 fields of a block record: unlike an enemy, a block is placed by column and row.
constexpr const char* kBlockHeader = "kind,col,row,speed,l0x,l0y,l1x,l1y,l2x,l2y,l3x,l3y,l4x,l4y\n";

// Cell row 3, column 4 is named twice: kind 2 with legs of 9 first, then kind 5 with its own
// values, which must be the ones left. Row 19, column 29 is the last cell of the grid.
TEST(BlockFile, FillsOnlyTheNamedCellsAndTheLaterRecordWins) {
  Stage stage(1);
  // Block records are stored only once the grids have their size, so this must come before
  // ReadBlockBytes.
  stage.SizeGrids();
  const std::string text = std::string(kBlockHeader) +
                           "2,4,3,0,9,9,0,0,0,0,0,0,0,0\n"
                           "5,4,3,1.5,60,0,-60,0,0,0,0,0,1,-1\n"
                           "7,29,19,0,0,0,0,0,0,0,0,0,0,0\n";
  MemoryBytes bytes = BytesOf(text);
  stage.ReadBlockBytes(bytes);
  for (int r = 0; r < stage.GetRows(); ++r) {
    for (int c = 0; c < stage.GetCols(); ++c) {
      // Every other cell is checked as well, so a block stored with row and column swapped fails.
      const bool named = (r == 3 && c == 4) || (r == 19 && c == 29);
      EXPECT_EQ(stage.GetBlockPresent(r, c), named ? 1 : 0) << r << "," << c;
    }
  }
  EXPECT_EQ(stage.GetBlockKind(3, 4), 5);
  EXPECT_EQ(stage.GetBlockSpeed(3, 4), 1.5f);
  EXPECT_EQ(stage.GetBlockLegX0(3, 4), 60.0f);
  EXPECT_EQ(stage.GetBlockLegX1(3, 4), -60.0f);
  EXPECT_EQ(stage.GetBlockLegX4(3, 4), 1.0f);
  EXPECT_EQ(stage.GetBlockLegY4(3, 4), -1.0f);
  EXPECT_EQ(stage.GetBlockKind(19, 29), 7);
  EXPECT_EQ(stage.GetBlockSpeed(19, 29), 0.0f);
}

// Speed 0 means the block stands still, yet its legs must be stored as written.
TEST(BlockFile, StaticBlockKeepsItsLegs) {
  Stage stage(1);
  stage.SizeGrids();
  const std::string text = std::string(kBlockHeader) + "1,0,0,0,30,0,-30,0,0,0,0,0,0,0\n";
  MemoryBytes bytes = BytesOf(text);
  stage.ReadBlockBytes(bytes);
  EXPECT_EQ(stage.GetBlockPresent(0, 0), 1);
  EXPECT_EQ(stage.GetBlockSpeed(0, 0), 0.0f);
  EXPECT_EQ(stage.GetBlockLegX0(0, 0), 30.0f);
}

// One record naming a cell that the grid of `stageNo` does not have.
struct OutsideCase {
  int stageNo;
  const char* record;
};

void PrintTo(const OutsideCase& c, std::ostream* os) { *os << "stage " << c.stageNo << ": " << c.record; }

class BlockRecordsOutsideTheGrid : public testing::TestWithParam<OutsideCase> {};

TEST_P(BlockRecordsOutsideTheGrid, AreIgnored) {
  Stage stage(GetParam().stageNo);
  stage.SizeGrids();
  const std::string text = std::string(kBlockHeader) + GetParam().record;
  MemoryBytes bytes = BytesOf(text);
  stage.ReadBlockBytes(bytes);
  // Searches the whole grid because a bad index could show up elsewhere: in a grid stored row by
  // row, column 30 of row 0 would be column 0 of row 1.
  for (int r = 0; r < stage.GetRows(); ++r) {
    for (int c = 0; c < stage.GetCols(); ++c) ASSERT_EQ(stage.GetBlockPresent(r, c), 0) << r << "," << c;
  }
}

// Mostly one step outside: column 30 of 30, row 20 of 20, column or row -1, column 60 of 60,
// column 930 of 930. The last column is far too large and must be refused as well.
INSTANTIATE_TEST_SUITE_P(Cells, BlockRecordsOutsideTheGrid,
                         testing::Values(OutsideCase{1, "1,30,0,0,0,0,0,0,0,0,0,0,0,0\n"},
                                         OutsideCase{1, "1,0,20,0,0,0,0,0,0,0,0,0,0,0\n"},
                                         OutsideCase{1, "1,-1,0,0,0,0,0,0,0,0,0,0,0,0\n"},
                                         OutsideCase{1, "1,0,-1,0,0,0,0,0,0,0,0,0,0,0\n"},
                                         OutsideCase{45, "1,60,39,0,0,0,0,0,0,0,0,0,0,0\n"},
                                         OutsideCase{50, "1,930,0,0,0,0,0,0,0,0,0,0,0,0\n"},
                                         OutsideCase{50, "1,999999999,0,0,0,0,0,0,0,0,0,0,0,0\n"}));

// Leaves out SizeGrids on purpose: with no cells yet, even the record for cell 0,0 must be
// dropped, and the getter must still answer 0.
TEST(BlockFile, IsIgnoredBeforeTheGridsHaveTheirSize) {
  Stage stage(1);
  const std::string text = std::string(kBlockHeader) + "1,0,0,0,0,0,0,0,0,0,0,0,0,0\n";
  MemoryBytes bytes = BytesOf(text);
  stage.ReadBlockBytes(bytes);
  EXPECT_EQ(stage.GetBlockPresent(0, 0), 0);
}

struct SizeCase {
  int stageNo, rows, cols;
};

class StageSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(StageSizes, FollowTheStageNumber) {
  Stage stage(GetParam().stageNo);
  stage.SizeGrids();
  EXPECT_EQ(stage.GetRows(), GetParam().rows);
  EXPECT_EQ(stage.GetCols(), GetParam().cols);
  // The last cell of the grid must be readable and empty; the row after it lies outside.
  const int r = GetParam().rows - 1;
  const int c = GetParam().cols - 1;
  EXPECT_EQ(stage.GetBlockPresent(r, c), 0);
  EXPECT_EQ(stage.GetBlockPresent(r + 1, c), 0);  // outside the grid reads as 0
}

// The numbers sit on both sides of each change of size: 40 is still small, 41 and 49 are large,
// and 50 alone has 930 columns.
INSTANTIATE_TEST_SUITE_P(Numbers, StageSizes,
                         testing::Values(SizeCase{0, 20, 30}, SizeCase{40, 20, 30}, SizeCase{41, 40, 60},
                                         SizeCase{49, 40, 60}, SizeCase{50, 40, 930}));

}  // namespace

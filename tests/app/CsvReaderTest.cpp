/*
 * Pins down how Appli::ReadIntegerCsv turns the bytes of a file into an int table: where fields
 * end, what junk yields and which entries stay untouched. Each test writes a small file into the
 * scratch folder, reads it into a prefilled table and compares. The static reader is called
 * without an Appli object, so the fixture starts the library itself.
 */
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/Appli.h"

class CsvReaderTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_EQ(DxLib_Init(), 0);
  }
};

// The last value gets its line feed only if lastFeed is set: Lines(1, 2, false) gives "1\n2".
std::string Lines(int from, int to, bool lastFeed) {
  std::string text;
  for (int v = from; v <= to; ++v) text += std::to_string(v) + (v < to || lastFeed ? "\n" : "");
  return text;
}

TEST_F(CsvReaderTest, FieldsTable) {
  struct Case {
    const char* what;
    std::string bytes;
    int count;
    std::vector<int> expected;  // the table after reading, starting from all -7
  } cases[] = {
      {"commas and line feeds alike", "1,2\n3\n", 4, {1, 2, 3, -7}},
      {"a comma before the line feed makes an empty field", "1,\n", 3, {1, 0, -7}},
      {"last value without a separator is dropped", "4,5,6", 3, {4, 5, -7}},
      {"five digits then a comma form two fields", "12345,7\n", 4, {12345, 0, 7, -7}},
      {"six digits split after five", "123456\n", 3, {12345, 6, -7}},
      {"CR LF: a carriage return is part of the field", "12\r\n1234\r\n", 5, {12, 1234, 0, -7, -7}},
      {"a byte 0xFF ends the file", "1,\xFF" "2,3,", 3, {1, -7, -7}},
      {"signs and junk as atoi reads them", "-5,x,7y,\n", 5, {-5, 0, 7, 0, -7}},
      {"values beyond the table are ignored", "1,2,3,4,5,6,", 3, {1, 2, 3}},
      {"empty file", "", 2, {-7, -7}},
  };
  for (const Case& c : cases) {
    WriteFile("t.csv", c.bytes);
    // The count in each row equals expected.size(), so the guard sits at index count. In the row
    // with six values and count 3, a stored 4 would land on it.
    std::vector<int> table(c.expected.size() + 1, -7);  // one guard entry past the end
    EXPECT_EQ(Appli::ReadIntegerCsv("t.csv", table.data(), c.count), 0) << c.what;
    EXPECT_EQ(table.back(), -7) << c.what << ": wrote past the table";
    table.pop_back();
    EXPECT_EQ(table, c.expected) << c.what;
  }
  // The calls are not cleared between rows, so this covers them all, the empty file included.
  EXPECT_TRUE(det::CallsNamed("printfDx").empty());
}

TEST_F(CsvReaderTest, FiftyLinesWithoutTheLastFeedGiveFortyNine) {
  for (bool lastFeed : {true, false}) {
    WriteFile("t.csv", Lines(1, 50, lastFeed));
    int table[50] = {};
    Appli::ReadIntegerCsv("t.csv", table, 50);
    EXPECT_EQ(table[48], 49);
    // Without the final feed the 50 is dropped and the entry keeps its initial 0.
    EXPECT_EQ(table[49], lastFeed ? 50 : 0);
  }
}

TEST_F(CsvReaderTest, MissingFileReportsAndKeepsTheTable) {
  int table[3] = {9, 9, 9};
  // The result is 0 as for a good read, so only the printed line tells of the failure.
  EXPECT_EQ(Appli::ReadIntegerCsv("data/none.csv", table, 3), 0);
  EXPECT_EQ(table[0], 9);
  auto prints = det::CallsNamed("printfDx");
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0].text, "read error\n");
}

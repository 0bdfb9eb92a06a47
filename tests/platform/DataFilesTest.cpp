#include <filesystem>

#include "support/ScratchTest.h"

using DataFilesTest = ScratchTest;

TEST_F(DataFilesTest, ReadsBytesThenMinusOneAndMissingFilesGiveZero) {
  WriteFile("t.csv", std::string("7,\xFF", 3));
  EXPECT_EQ(FileRead_open("missing.csv", 0), 0);
  int file = FileRead_open("t.csv", 0);
  ASSERT_GT(file, 0);
  EXPECT_EQ(FileRead_getc(file), '7');
  EXPECT_EQ(FileRead_getc(file), ',');
  EXPECT_EQ(FileRead_getc(file), 0xFF);
  EXPECT_EQ(FileRead_getc(file), -1);
  EXPECT_EQ(FileRead_getc(file), -1);
  EXPECT_EQ(FileRead_close(file), 0);
  EXPECT_EQ(FileRead_getc(file), -1);
  EXPECT_EQ(FileRead_close(file), -1);
}

TEST_F(DataFilesTest, SmallFileReadsAtMostTheBuffer) {
  WriteFile("state.dat", "abcdef");
  char buffer[4] = {};
  EXPECT_EQ(ReadSmallFile("state.dat", buffer, sizeof buffer), 4);
  EXPECT_EQ(std::string(buffer, 4), "abcd");
  EXPECT_EQ(ReadSmallFile("none.dat", buffer, sizeof buffer), -1);
}

TEST_F(DataFilesTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
  WriteFile("save1.dat", std::string(200, 'o'));
  std::string fresh(200, 'n');
  EXPECT_EQ(WriteFileAtomically("save1.dat", fresh.data(), fresh.size()), 0);
  EXPECT_EQ(ReadFile("save1.dat"), fresh);
  EXPECT_EQ(WriteFileAtomically("no/such/folder/save1.dat", fresh.data(), fresh.size()), -1);
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 1);  // save1.dat alone
}

/*
 * Exercises reading and atomic replacement of small data files, using real files in the test's
 * current folder. The read tests go through integer handles and a bounded buffer; the write tests
 * replace a file, then check its content, its link, its mode and what else is left in the folder.
 * Failures that a disk seldom gives are scripted through det, as a read limit or a failing write
 * step. The counts of entries in "." rely on a test starting in an empty folder.
 */
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iterator>

#include "support/ScratchTest.h"

using DataFilesTest = ScratchTest;

TEST_F(DataFilesTest, ReadsBytesThenMinusOneAndMissingFilesGiveZero) {
  // 0xFF is the byte that a signed char would turn into -1, the end marker, so it must come back
  // as 255.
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
  // errno separates the failures: a missing file gives -1 with ENOENT, a read that breaks off
  // gives kReadFailed with EIO.
  EXPECT_EQ(errno, ENOENT);
  // Two bytes arrive before the failure; they must not be passed off as a short file of length 2.
  det::FailReadsAfter(2);
  EXPECT_EQ(ReadSmallFile("state.dat", buffer, sizeof buffer), kReadFailed);
  EXPECT_EQ(errno, EIO);
}

TEST_F(DataFilesTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
  WriteFile("save1.dat", std::string(200, 'o'));
  // Old and new content are both 200 bytes, so only the full comparison shows an 'o' left behind.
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

TEST_F(DataFilesTest, AtomicWriteKeepsLinksAndModesAndRefusesReadOnlyFiles) {
  namespace fs = std::filesystem;
  const std::string fresh(200, 'n');
  fs::create_directory("elsewhere");
  WriteFile("elsewhere/save1.dat", "old");
  fs::permissions("elsewhere/save1.dat", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("elsewhere/save1.dat", "save1.dat");
  EXPECT_EQ(WriteFileAtomically("save1.dat", fresh.data(), fresh.size()), 0);
  EXPECT_TRUE(fs::is_symlink("save1.dat"));
  EXPECT_EQ(ReadFile("elsewhere/save1.dat"), fresh);
  EXPECT_EQ(fs::status("elsewhere/save1.dat").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  fs::create_symlink("elsewhere/save2.dat", "save2.dat");  // links to a file not made yet
  EXPECT_EQ(WriteFileAtomically("save2.dat", fresh.data(), fresh.size()), 0);
  EXPECT_TRUE(fs::is_symlink("save2.dat"));
  EXPECT_EQ(ReadFile("elsewhere/save2.dat"), fresh);

  WriteFile("save3.dat", "kept");
  // Renaming over a file needs write permission on its folder, not on the file, so the refusal has
  // to come from a check of the target itself.
  fs::permissions("save3.dat", fs::perms::owner_read | fs::perms::group_read);
  EXPECT_EQ(WriteFileAtomically("save3.dat", fresh.data(), fresh.size()), -1);
  EXPECT_EQ(ReadFile("save3.dat"), "kept");

  fs::create_symlink("loop.dat", "loop.dat");
  EXPECT_EQ(WriteFileAtomically("loop.dat", fresh.data(), fresh.size()), -1);
  EXPECT_TRUE(fs::is_symlink("loop.dat"));
}

TEST_F(DataFilesTest, FailedWriteStepKeepsTheOldContentAndAFailedFolderSyncIsReported) {
  namespace fs = std::filesystem;
  // Up to and including the rename a failure leaves the old file in place. After it the new
  // content is already visible, so a failed folder sync has its own result instead of -1.
  struct Case {
    det::WriteStep step;
    int result;
    const char* content;
  } cases[] = {
      {det::WriteStep::Write, -1, "old"},
      {det::WriteStep::FileSync, -1, "old"},
      {det::WriteStep::Rename, -1, "old"},
      {det::WriteStep::FolderSync, kWrittenNotSynced, "new"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    WriteFile("state.dat", "old");
    det::FailWriteStep(c.step);
    EXPECT_EQ(WriteFileAtomically("state.dat", "new", 3), c.result);
    EXPECT_EQ(ReadFile("state.dat"), c.content);
    // One entry means state.dat alone: the temporary is gone after a failed step too.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
  }
  det::FailWriteStep(det::WriteStep::None);
  EXPECT_EQ(WriteFileAtomically("state.dat", "new", 3), 0);
}

TEST_F(DataFilesTest, StaleTemporariesOfDeadProcessesAreRemoved) {
  namespace fs = std::filesystem;
  // The parent process is normally alive while the test runs and is not the test itself, so it
  // serves as another writer at work.
  const std::string running = "save1.dat.tmp" + std::to_string(getppid()) + "-1";
  // 999999999 is above the highest process number Linux hands out, so that writer cannot be
  // running. The c_str() keeps the list to one element type, which the braces need.
  for (const std::string name : {"save1.dat.tmpAb12Cd", "save1.dat.tmp999999999-3", running.c_str(),
                                 "save2.dat.tmpAb12Cd", "save1.dat"}) {
    WriteFile(name, "x");
  }
  RemoveStaleTemporaries("save1.dat");
  EXPECT_FALSE(fs::exists("save1.dat.tmpAb12Cd"));
  EXPECT_FALSE(fs::exists("save1.dat.tmp999999999-3"));
  EXPECT_TRUE(fs::exists(running));  // its writer may still be at work
  EXPECT_TRUE(fs::exists("save2.dat.tmpAb12Cd"));
  EXPECT_TRUE(fs::exists("save1.dat"));
}

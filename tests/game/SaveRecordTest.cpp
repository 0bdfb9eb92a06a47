// The save record of a clear: the file's bytes, missing and unreadable files,
// and a write that is cut off.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "game/LastPlayed.h"
#include "game/SaveFile.h"
#include "platform/deterministic/Deterministic.h"
#include "platform/Platform.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Builds save file content: an entry takes four bytes, low byte first, so index 6 lands on byte 24
// and the default 200 bytes hold 50 entries. Just the low byte is written, so values must fit in 0
// to 255, and 4 * index must stay below size.
Bytes Flags(std::vector<std::pair<int, int>> entries, size_t size = 200) {
  Bytes bytes(size, 0);
  for (auto [index, value] : entries) bytes[4 * index] = static_cast<unsigned char>(value);
  return bytes;
}

// Files larger than `bytes` cannot be written while this lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process; ignored, it lets the write that is too long fail with
    // an error instead.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // The hard limit stays as it was, so the destructor may raise the soft one again without
    // privileges.
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, SIG_DFL);
  }

 private:
  rlimit saved{};
};

class SaveRecord : public GameWorld {};

// 102 bytes hold 25 whole entries and half of the next, whose flag is therefore lost. A file of
// 204 bytes comes back as 200 although its stage 5 was already set. The value 2 at index 8 turns
// into 1 because stage 9 is the one being cleared.
TEST_F(SaveRecord, ClearIsAddedAndEverythingElseKept) {
  struct Case {
    const char* name;
    bool exists;
    Bytes before;
    int slot, stage;
    Bytes after;
  } cases[] = {
      {"zero file", true, Bytes(200, 0), 2, 7, Flags({{6, 1}})},
      {"missing file", false, {}, 0, 3, Flags({{2, 1}})},
      {"short file", true, Flags({{3, 1}}, 100), 1, 40, Flags({{3, 1}, {39, 1}})},
      {"cut-off last entry", true, Flags({{25, 1}}, 102), 1, 1, Flags({{0, 1}})},
      {"other values kept", true, Flags({{8, 2}, {49, 1}}), 4, 9, Flags({{8, 1}, {49, 1}})},
      {"longer file", true, Flags({{4, 1}}, 204), 3, 5, Flags({{4, 1}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = SaveFile::PathFor(c.slot);
    // Two cases share slot 1, so what the first leaves must not reach the second.
    fs::remove(path);
    if (c.exists) WriteBytes(path, c.before);
    int flags[SaveFile::kEntries];
    EXPECT_EQ(SaveFile::RecordClear(c.slot, c.stage, flags), SaveFile::Ok);
    EXPECT_EQ(ReadBytes(path), c.after);
    EXPECT_EQ(flags[c.stage - 1], 1);
  }
}

TEST_F(SaveRecord, UnchangedFileIsNotRewritten) {
  WriteBytes("save1.dat", Flags({{6, 1}}));
  struct stat before {};
  ASSERT_EQ(stat("save1.dat", &before), 0);
  int flags[SaveFile::kEntries];
  EXPECT_EQ(SaveFile::RecordClear(0, 7, flags), SaveFile::Ok);
  struct stat after {};
  ASSERT_EQ(stat("save1.dat", &after), 0);
  // Equal bytes alone would not show that a fresh copy had replaced the file; a new inode would.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(ReadBytes("save1.dat"), Flags({{6, 1}}));
}

TEST_F(SaveRecord, FileThatExistsButCannotBeReadIsLeftAlone) {
  // The link points at itself, so opening it ends in ELOOP, not in the ENOENT of a missing file,
  // for which a new save would be made.
  fs::create_symlink("save1.dat", "save1.dat");  // opening it fails, it is not missing
  int flags[SaveFile::kEntries];
  EXPECT_EQ(SaveFile::RecordClear(0, 1, flags), SaveFile::ReadError);
  EXPECT_TRUE(fs::is_symlink("save1.dat"));
  EXPECT_EQ(SaveFile::RecordClear(7, 1, flags), SaveFile::ReadError);  // no such slot
}

TEST_F(SaveRecord, ReadThatFailsPartWayKeepsEveryClear) {
  std::vector<std::pair<int, int>> earlier;
  for (int i = 0; i < 49; ++i) earlier.push_back({i, 1});
  WriteBytes("save1.dat", Flags(earlier));
  int flags[SaveFile::kEntries];
  // Nothing read, half read, and one byte short of 200. A short file is normally filled up with
  // zeros, so a failed read taken for a short file would wipe earlier clears.
  for (int failsAfter : {0, 100, 199}) {
    SCOPED_TRACE(failsAfter);
    det::FailReadsAfter(failsAfter);
    EXPECT_EQ(SaveFile::RecordClear(0, 50, flags), SaveFile::ReadError);
    EXPECT_EQ(ReadBytes("save1.dat"), Flags(earlier));
    // The 7 is a marker: a failed read must report -1 without touching the caller's array.
    int clears[SaveFile::kEntries] = {7};
    EXPECT_EQ(SaveFile::ReadClears(0, clears), -1);
    EXPECT_EQ(clears[0], 7);  // left as it was
  }
  det::FailReadsAfter(-1);
  EXPECT_EQ(SaveFile::RecordClear(0, 50, flags), SaveFile::Ok);
  earlier.push_back({49, 1});
  EXPECT_EQ(ReadBytes("save1.dat"), Flags(earlier));
}

// Run by scripts/check.d/save-faults.sh under real fault injection, in the
// folder it prepares: LUMIVANE_FAULT names the step that the kernel fails.
TEST(SaveUnderRealFaults, ClearOfStageFiftyInSlotOne) {
  const char* fault = std::getenv("LUMIVANE_FAULT");
  if (fault == nullptr) GTEST_SKIP() << "run by save-faults.sh";
  const std::string step = fault;
  // Any step other than "read" is expected to end in a write error.
  const SaveFile::Status expected = step == "read" ? SaveFile::ReadError : SaveFile::WriteError;
  int flags[SaveFile::kEntries];
  EXPECT_EQ(SaveFile::RecordClear(0, 50, flags), expected) << step;
}

// Run by scripts/check.d/shared-folder.sh, two at once on the folder it
// prepares: each is a game that clears the stage LUMIVANE_SHARED_CLEAR names in
// slot one and tries again while the other game writes, as the play scene does
// on each frame of its clear.
TEST(SaveOnASharedFolder, ClearOfTheStageTheEnvironmentNames) {
  const char* stage = std::getenv("LUMIVANE_SHARED_CLEAR");
  if (stage == nullptr) GTEST_SKIP() << "run by shared-folder.sh";
  int flags[SaveFile::kEntries];
  SaveFile::Status status = SaveFile::WriteError;
  // Starting from WriteError makes the loop run at least once. A read error is not retried: it
  // ends the loop and fails the test.
  for (int frame = 0; frame < 600 && status == SaveFile::WriteError; ++frame) {
    status = SaveFile::RecordClear(0, std::atoi(stage), flags);
  }
  EXPECT_EQ(status, SaveFile::Ok);
}

class SaveOnClear : public GameWorld {
 protected:
  // Steers onto the goal two cells to the right and stops on the first frame with result 1. That
  // frame has already tried to save once, so the counts in the tests below include it. A failed
  // assertion leaves just this helper, not the calling test.
  void ClearStageOne() {
    AllPictures();
    StageFile("start", 1, {"5,5,1"});
    StageFile("goal", 1, {"7,5,0"});
    Start(1);
    for (int i = 0; i < 200 && game->GetResult() != 1; ++i) Frame({KEY_INPUT_RIGHT});
    ASSERT_EQ(game->GetResult(), 1);
  }
  static size_t Printed(const std::string& text) {
    size_t count = 0;
    for (const det::Call& call : det::CallsNamed("printfDx")) count += call.text == text;
    return count;
  }
};

TEST_F(SaveOnClear, MissingFileIsCreatedAndTheClearGoesOn) {
  ClearStageOne();
  Frames(5);
  // The frame of the clear counts as 1, and five more make 6.
  EXPECT_EQ(game->GetClearFrames(), 6);
  EXPECT_EQ(ReadBytes("save1.dat"), Flags({{0, 1}}));
  EXPECT_EQ(Printed("read error\n"), 0u);
}

TEST_F(SaveOnClear, CutOffWriteKeepsTheOldFileWholeAndTriesAgain) {
  const Bytes old = Flags({{4, 1}, {30, 1}});
  WriteBytes("save1.dat", old);
  {
    FileSizeLimit limit(100);  // the new content gets only half way to the disk
    ClearStageOne();
    Frames(3);
    EXPECT_EQ(game->GetClearFrames(), 0);
    // One try on the frame of the clear and one on each of the three after it.
    EXPECT_GE(Printed("write error\n"), 4u);
    EXPECT_EQ(ReadBytes("save1.dat"), old);
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(".")) {
      // Subfolders, the last-played file and the lock file don't count, which leaves the save
      // itself.
      const auto name = entry.path().filename();
      files += entry.is_regular_file() && name != LastPlayed::kPath && name != "lumivane-files.lock";
    }
    EXPECT_EQ(files, 1u);  // no half-written temporary left behind
  }
  // The limit ended with its scope, so this frame's new try succeeds and the clear count starts.
  Frame();
  EXPECT_EQ(game->GetClearFrames(), 1);
  EXPECT_EQ(ReadBytes("save1.dat"), Flags({{0, 1}, {4, 1}, {30, 1}}));
}

TEST_F(SaveOnClear, UnreadableFileStallsTheClearWithAMessage) {
  fs::create_symlink("save1.dat", "save1.dat");
  ClearStageOne();
  Frames(150);
  EXPECT_EQ(game->GetClearFrames(), 0);
  EXPECT_GE(Printed("read error\n"), 150u);
  EXPECT_TRUE(fs::is_symlink("save1.dat"));
}

TEST_F(SaveOnClear, ReadErrorStallsTheClearWithoutWriting) {
  const Bytes old = Flags({{4, 1}, {30, 1}});
  WriteBytes("save1.dat", old);
  // Eight bytes are two of the fifty entries, so the failure comes in the middle of the save.
  det::FailReadsAfter(8);
  ClearStageOne();
  Frames(150);
  EXPECT_EQ(game->GetClearFrames(), 0);
  EXPECT_GE(Printed("read error\n"), 150u);
  EXPECT_EQ(ReadBytes("save1.dat"), old);
}

TEST_F(SaveOnClear, FailedFolderSyncIsReportedOnceAndTheClearGoesOn) {
  WriteBytes("save1.dat", Flags({{4, 1}}));
  det::FailWriteStep(det::WriteStep::FolderSync);
  ClearStageOne();
  Frames(3);
  EXPECT_EQ(Printed("write error\n"), 1u);
  // The first try reports the failed sync. The next finds stage 1 already set and has nothing to
  // write, so the count starts one frame late: 3 after four frames.
  EXPECT_EQ(game->GetClearFrames(), 3);  // the new content is in place from the first write
  EXPECT_EQ(ReadBytes("save1.dat"), Flags({{0, 1}, {4, 1}}));
}

}  // namespace

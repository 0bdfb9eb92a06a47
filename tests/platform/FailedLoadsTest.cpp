// Loads that find nothing are counted in the deterministic mode and named once
// per path on stderr in the SDL2 mode; files a stage may go without are neither.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScratchTest.h"
#include "platform/FailedLoads.h"

using FailedLoadsTest = ScratchTest;

TEST_F(FailedLoadsTest, EveryMissingPictureSoundAndDataFileIsCounted) {
  ASSERT_EQ(det::WriteTestPicture("data/here.png", 40, 20), 0);
  WriteFile("data/here.csv", "1,\n");
  WriteFile("data/here.mp3", "");
  int cells[4] = {};  // room for the four-cell cut below, which fills every handle
  EXPECT_GE(LoadGraph("data/here.png", 0), 0);
  EXPECT_EQ(LoadDivGraph("data/here.png", 2, 2, 1, 20, 20, cells, 0), 0);
  EXPECT_GE(LoadSoundMem("data/here.mp3", 3, -1), 0);
  const int table = FileRead_open("data/here.csv", 0);
  EXPECT_GT(table, 0);
  FileRead_close(table);
  EXPECT_TRUE(det::FailedLoads().empty());

  EXPECT_EQ(LoadGraph("data/misspelt.png", 0), -1);
  EXPECT_EQ(LoadDivGraph("data/gone.png", 2, 2, 1, 20, 20, cells, 0), -1);
  EXPECT_EQ(LoadDivGraph("data/here.png", 4, 4, 1, 20, 20, cells, 0), -1);  // cut past its edge
  EXPECT_EQ(LoadSoundMem("data/gone.mp3", 3, -1), -1);
  EXPECT_EQ(FileRead_open("data/gone.csv", 0), 0);
  EXPECT_EQ(FileRead_openOptional("data/stage9.csv"), 0);
  EXPECT_EQ(LoadGraph("data/misspelt.png", 0), -1);
  EXPECT_EQ(det::FailedLoads(),
            (std::vector<std::string>{"data/misspelt.png", "data/gone.png", "data/here.png", "data/gone.mp3",
                                      "data/gone.csv", "data/misspelt.png"}));

  det::Reset(7);
  EXPECT_TRUE(det::FailedLoads().empty());
}

TEST(FailedLoads, TheWindowedModeNamesEachPathOnceOnStderr) {
  platform::FailedLoads loads;
  testing::internal::CaptureStderr();
  loads.Note("picture", "data/a.png", false);
  loads.Note("sound", "data/b.mp3", false);
  loads.Note("picture", "data/a.png", false);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "lumivane: cannot load picture data/a.png\nlumivane: cannot load sound data/b.mp3\n");
  EXPECT_TRUE(loads.Paths().empty());
}

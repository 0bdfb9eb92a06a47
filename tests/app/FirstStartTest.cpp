/*
 * Checks that CreateMissingPlayerFiles fills a fresh folder with five save slots and a settings
 * file, returns the names it made in order, and leaves existing files alone.
 */
#include "app/FirstStart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScratchTest.h"

namespace {

class FirstStartTest : public ScratchTest {};

TEST_F(FirstStartTest, MakesEmptySlotsAndDefaultSettingsInAFreshFolder) {
  std::vector<std::string> failed;
  const std::vector<std::string> created = CreateMissingPlayerFiles(failed);
  EXPECT_EQ(created, (std::vector<std::string>{"save1.dat", "save2.dat", "save3.dat", "save4.dat", "save5.dat",
                                               "state.dat"}));
  EXPECT_TRUE(failed.empty());
  for (int slot = 1; slot <= 5; ++slot) {
    // These 200 bytes match the fifty 32-bit clear flags that SceneTest writes to a slot, all
    // zero.
    EXPECT_EQ(ReadFile("save" + std::to_string(slot) + ".dat"), std::string(200, '\0'));
  }
  // window, frame rate hidden, music on, effects on, confirm
  EXPECT_EQ(ReadFile("state.dat"), std::string("\1\0\0\0\1\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20));
}

TEST_F(FirstStartTest, LeavesEveryExistingFileAsItIs) {
  WriteFile("save3.dat", "short");  // even a damaged slot is the player's, not ours to replace
  WriteFile("state.dat", std::string(20, '\0'));
  std::vector<std::string> failed;
  const std::vector<std::string> created = CreateMissingPlayerFiles(failed);
  EXPECT_EQ(created, (std::vector<std::string>{"save1.dat", "save2.dat", "save4.dat", "save5.dat"}));
  EXPECT_EQ(ReadFile("save3.dat"), "short");
  EXPECT_EQ(ReadFile("state.dat"), std::string(20, '\0'));
  // By now all six files exist, so a second call creates nothing.
  EXPECT_TRUE(CreateMissingPlayerFiles(failed).empty());
}

}  // namespace

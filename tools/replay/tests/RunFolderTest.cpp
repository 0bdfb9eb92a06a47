#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/Scene.h"
#include "game/SaveFile.h"
#include "menus/StateFile.h"
#include "platform/PlatformMode.h"
#include "platform/deterministic/Deterministic.h"
#include "platform/files/TempFolder.h"
#include "replay/RunFolder.h"

namespace {

namespace fs = std::filesystem;

// A run's folder holds the slots and settings the replay names, read back by
// the game's own readers, and is gone when the run is over.
TEST(RunFolder, StartsTheSlotsAndSettingsAsTheReplaySays) {
  struct Case {
    int slot;
    std::vector<int> cleared;
    std::vector<int> settings;
    std::vector<int> expectedCleared;  // in slot `slot`; every other slot is empty
    std::vector<int> expectedSettings;
  };
  const std::vector<int> defaults(std::begin(Setting::kDefaults), std::end(Setting::kDefaults));
  const Case cases[] = {
      {2, {1, 50, 51, 0, -3}, {0, 0, 1, 1, 0}, {1, 50}, {0, 0, 1, 1, 0}},
      {0, {}, {}, {}, defaults},
      {7, {5}, {1, 0}, {}, defaults},  // no such slot, and not five settings
  };
  SetPlatformMode(PlatformMode::Deterministic);
  det::Reset(1);
  TempFolder data("lumivane-run-data");
  const fs::path before = fs::current_path();
  for (const Case& c : cases) {
    fs::path inside;
    {
      RunFolder folder(data.Path(), c.slot, c.cleared, c.settings);
      ASSERT_TRUE(folder.Ok());
      inside = fs::current_path();
      EXPECT_TRUE(fs::is_symlink("data"));
      for (int slot = 0; slot < SaveFile::kSlotCount; ++slot) {
        int clears[SaveFile::kEntries] = {};
        ASSERT_EQ(SaveFile::ReadClears(slot, clears), 0);
        std::vector<int> cleared;
        for (int stage = 1; stage <= SaveFile::kEntries; ++stage) {
          if (clears[stage - 1] != 0) cleared.push_back(stage);
        }
        EXPECT_EQ(cleared, slot == c.slot ? c.expectedCleared : std::vector<int>{}) << "slot " << slot;
      }
      int settings[Setting::kCount] = {};
      ASSERT_EQ(StateFile::Read(settings), 0);
      EXPECT_EQ(std::vector<int>(settings, settings + Setting::kCount), c.expectedSettings);
    }
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_FALSE(fs::exists(inside));
  }
}

}  // namespace

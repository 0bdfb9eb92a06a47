/*
 * Checks how the data folder is chosen, and what file names mean once it is. Candidate places go
 * through DataPlaces into SearchData, whose result carries the chosen folder, its source and the
 * places looked at; NoDataMessage turns a failed result into text. The fixture builds real folders
 * under the scratch folder, so the outcome depends on what is on disk. One test also sets the
 * process-wide data folder and has to clear it again, and the last checks the player folder from
 * plain strings.
 */
#include "platform/files/DataSearch.h"

#include <gtest/gtest.h>

#include "platform/files/FilePath.h"
#include "platform/Platform.h"
#include "platform/files/PlayerFolder.h"
#include "support/ScratchTest.h"

using platform::DataSearch;
using platform::DataPlaces;
using platform::SearchData;
using platform::NoDataMessage;

namespace {

class DataSearchTest : public ScratchTest {
 protected:
  // A folder that holds the data when `withData`, else an empty one.
  std::string Folder(const std::string& name, bool withData) {
    const std::string path = (folder / name).string();
    std::filesystem::create_directories(path);
    // This one csv is the only difference between a "good" and a "bad" folder, so a search that
    // merely asked whether the folder exists would fail the table below.
    if (withData) WriteFile(path + "/ステージ選択/曲番号.csv", "1,\n");
    return path;
  }
};

// Each source present with data, present without, or absent; the first with data wins.
TEST_F(DataSearchTest, TakesTheFirstPlaceThatHoldsTheData) {
  struct Case {
    const char* option;  // "" none, "good", "bad"
    const char* environment;
    const char* working;
    const char* installed;
    const char* expectedSource;  // "" when nothing is found
    std::size_t looked;
  };
  // An option is final: a bad one finds nothing and looks at 1 place, even with good ones behind
  // it. Otherwise absent sources are not counted and the winner is, so absent, bad, good, good
  // looks at 2.
  const Case cases[] = {
      {"good", "good", "good", "good", "--data", 1},
      {"bad", "good", "good", "good", "", 1},
      {"", "good", "good", "good", "$LUMIVANE_DATA", 1},
      {"", "bad", "good", "good", "the working folder", 2},
      {"", "", "good", "good", "the working folder", 1},
      {"", "bad", "bad", "good", "the installed data", 3},
      {"", "", "", "good", "the installed data", 1},
      {"", "bad", "bad", "bad", "", 3},
      {"", "", "", "", "", 0},
  };
  for (const Case& c : cases) {
    // Each source has its own folder; "data" beside the working folder and the
    // installed share/lumivane/data under a prefix, as the real layout has them.
    std::filesystem::remove_all(folder / "case");
    // An empty state makes no folder and gives an empty string, which is how an absent source
    // reaches the search.
    auto place = [&](const char* state, const std::string& name) {
      return std::string(state).empty() ? std::string() : Folder("case/" + name, std::string(state) == "good");
    };
    const std::string option = place(c.option, "option");
    const std::string environment = place(c.environment, "environment");
    const std::string working = place(c.working, "work/data");
    const std::string installed = place(c.installed, "prefix/share/lumivane/data");
    const std::string workingFolder = working.empty() ? "" : (folder / "case/work").string();
    // The bin folder is never created; the installed data has to be found from its path alone,
    // beside it under the prefix.
    const std::string binaryFolder = installed.empty() ? "" : (folder / "case/prefix/bin").string();
    const DataSearch search = SearchData(
        DataPlaces(option, environment.empty() ? nullptr : environment.c_str(), workingFolder, binaryFolder));
    SCOPED_TRACE(std::string(c.option) + "|" + c.environment + "|" + c.working + "|" + c.installed);
    EXPECT_EQ(search.source, c.expectedSource);
    EXPECT_EQ(search.folder.empty(), std::string(c.expectedSource).empty());
    EXPECT_EQ(search.looked.size(), c.looked);
  }
}

TEST_F(DataSearchTest, RelativeNamesBecomeAbsoluteSoTheyOutliveAChangeOfFolder) {
  Folder("data", true);
  // The expected path has no ".." left in it, and it matches only while the scratch folder is the
  // working folder.
  const DataSearch search = SearchData(DataPlaces("data/../data", nullptr, "", ""));
  EXPECT_EQ(search.folder, (folder / "data").string());
}

TEST_F(DataSearchTest, NoDataMessageNamesEveryPlaceLooked) {
  const DataSearch search = SearchData(DataPlaces("", "/nowhere/env", "/nowhere/work", "/nowhere/bin"));
  ASSERT_TRUE(search.folder.empty());
  const std::string message = NoDataMessage(search);
  for (const char* place : {"/nowhere/env ($LUMIVANE_DATA)", "/nowhere/work/data (the working folder)",
                            "/nowhere/share/lumivane/data (the installed data)"}) {
    EXPECT_NE(message.find(place), std::string::npos) << message;
  }
  EXPECT_NE(message.find("--data"), std::string::npos);
}

TEST_F(DataSearchTest, GameNamesUnderDataAreReadFromTheChosenFolder) {
  const std::string data = Folder("elsewhere", true);
  std::filesystem::create_directories(folder / "player");
  // The player folder holds no data, so the open below can succeed only through the folder that
  // was set.
  std::filesystem::current_path(folder / "player");
  platform::SetDataFolder(data);
  const int handle = FileRead_open("data/ステージ選択/曲番号.csv", 0);
  const std::string saveName = platform::ResolvePath("save1.dat");
  // Cleared before the first ASSERT, since a failing ASSERT leaves the test at once and would
  // leave the setting to later tests.
  platform::SetDataFolder("");
  ASSERT_NE(handle, 0);
  EXPECT_EQ(FileRead_getc(handle), '1');
  FileRead_close(handle);
  EXPECT_EQ(saveName, "save1.dat");
  EXPECT_EQ(platform::MapDataPath("data/x.png"), "data/x.png");
}

TEST(PlayerFolderTest, FollowsXdgDataHomeThenHome) {
  EXPECT_EQ(platform::PlayerFolderFor("/x/share", "/home/p"), "/x/share/lumivane");
  EXPECT_EQ(platform::PlayerFolderFor("/x/share/", "/home/p"), "/x/share/lumivane");
  EXPECT_EQ(platform::PlayerFolderFor("", "/home/p"), "/home/p/.local/share/lumivane");
  // A relative path counts as not given, for either argument; with neither usable the result is
  // empty.
  EXPECT_EQ(platform::PlayerFolderFor("relative/share", "/home/p"), "/home/p/.local/share/lumivane");
  EXPECT_EQ(platform::PlayerFolderFor(nullptr, "/home/p"), "/home/p/.local/share/lumivane");
  EXPECT_EQ(platform::PlayerFolderFor(nullptr, nullptr), "");
  EXPECT_EQ(platform::PlayerFolderFor(nullptr, "relative"), "");
}

}  // namespace

#include "replay/BestRuns.h"

#include <filesystem>
#include <map>

#include "replay/ReplayFile.h"
#include "support/ScratchTest.h"

namespace {

// Kept runs in "replays/", checked by a stand-in that the test answers.
class BestRunsTest : public ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    std::filesystem::create_directories("replays");
  }

  static void Keep(int stage, int clearFrame, int extraFrames = 0, int pace = 100, const char* file = "-best") {
    Replay replay;
    replay.stage = stage;
    replay.pace = pace;
    replay.outcome = Replay::Outcome::Cleared;
    replay.outcomeFrame = clearFrame;
    replay.inputs.assign(static_cast<std::size_t>(clearFrame + extraFrames), kReplayRight);
    ASSERT_TRUE(SaveReplay("replays/stage" + std::to_string(stage) + file + ".replay", replay));
  }

  BestRuns runs{"replays",
                [this](const std::string& path) {
                  started.push_back(path);
                  return static_cast<int>(started.size());
                },
                [this](int id) { return answers.count(id) ? answers[id] : -1; }};
  std::vector<std::string> started;
  std::map<int, int> answers;  // check id -> exit code
};

TEST_F(BestRunsTest, AKeptRunShowsItsTimeOnlyOnceItsCheckSaysItClears) {
  Keep(4, 900);
  Keep(7, 1200);
  runs.Refresh();
  runs.Poll();
  ASSERT_EQ(started, std::vector<std::string>{"replays/stage4-best.replay"});  // one check at a time
  EXPECT_EQ(runs.ClearFrame(4), 0);
  answers[1] = 0;
  runs.Poll();
  EXPECT_EQ(runs.ClearFrame(4), 900);
  ASSERT_EQ(started.size(), 2u);
  answers[2] = 1;  // stage 7's run no longer clears: no time, and the file stays
  runs.Poll();
  EXPECT_EQ(runs.ClearFrame(7), 0);
  EXPECT_TRUE(std::filesystem::exists("replays/stage7-best.replay"));
  EXPECT_FALSE(runs.Busy());

  // Unchanged files are not checked again; a changed one is.
  runs.Refresh();
  runs.Poll();
  EXPECT_EQ(started.size(), 2u);
  Keep(4, 850, 40);
  runs.Refresh();
  runs.Poll();
  ASSERT_EQ(started.size(), 3u);
  EXPECT_EQ(runs.ClearFrame(4), 0);
  answers[3] = 0;
  runs.Poll();
  EXPECT_EQ(runs.ClearFrame(4), 850);
}

TEST_F(BestRunsTest, ARunTheGameJustKeptNeedsNoCheckAndOthersAreNoTimes) {
  Keep(2, 700);
  runs.NoteKept(2, 700);
  // Not a clear of its own stage, not a replay at all, an assisted run, or missing.
  Keep(3, 500);
  Keep(9, 400, 0, 75);
  std::filesystem::rename("replays/stage3-best.replay", "replays/stage5-best.replay");
  std::ofstream("replays/stage6-best.replay") << "not a replay\n";
  Keep(8, 60 * 60 * 60 + 1);  // longer than any attempt the game keeps
  runs.Refresh();
  runs.Poll();
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(runs.ClearFrame(2), 700);
  for (int stage : {1, 5, 6, 8, 9, 0, 51}) EXPECT_EQ(runs.ClearFrame(stage), 0) << stage;
}

// The assisted runs have files of their own and never show as normal ones.
TEST_F(BestRunsTest, AssistedRunsAreCheckedApartFromNormalOnes) {
  Keep(2, 700, 0, 75, "-best-assisted");
  Keep(3, 600, 0, 100, "-best-assisted");  // a normal run in an assisted file
  Keep(4, 500);
  BestRuns assisted{"replays",
                    [this](const std::string& path) {
                      started.push_back(path);
                      return static_cast<int>(started.size());
                    },
                    [this](int id) { return answers.count(id) ? answers[id] : -1; }, true};
  assisted.Refresh();
  assisted.Poll();
  ASSERT_EQ(started, std::vector<std::string>{"replays/stage2-best-assisted.replay"});
  answers[1] = 0;
  assisted.Poll();
  EXPECT_EQ(assisted.ClearFrame(2), 700);
  EXPECT_EQ(assisted.ClearFrame(3), 0);
  EXPECT_EQ(assisted.ClearFrame(4), 0);
  EXPECT_FALSE(assisted.Busy());
}

}  // namespace

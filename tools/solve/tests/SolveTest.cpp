#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "replay/ReplayFile.h"
#include "ReplayRunner.h"
#include "Solver.h"
#include "platform/files/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A hand-made 20 x 30 stage: the UFO starts left of a wall that fills column 8,
// a warp pair leads past it, and a curtain of balls falling down column 16 and
// two blocks shuttling up and down column 22 lie between the warp's far end and
// the goal. No pictures at all.
class SolveRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = new TempFolder("lumivane-solve-test");
    dataDir = new fs::path(folder->Path());
    const fs::path info = *dataDir / "ステージ情報";
    for (const char* sub : {"start", "goal", "enemy", "block"}) fs::create_directories(info / sub);
    Write(info / "start/stage1.csv", "col,row,kind\n2,10,1\n");
    Write(info / "goal/stage1.csv", "col,row,link\n4,3,1\n12,16,1\n27,10,0\n");
    WriteBalls("3");
    std::string blocks = "kind,col,row,speed,legs\n";
    for (int row = 0; row < 20; ++row) blocks += "1,8," + std::to_string(row) + ",0,0,0,0,0,0,0,0,0,0,0\n";
    for (int row = 6; row < 14; row += 4) blocks += "2,22," + std::to_string(row) + ",2,0,90,0,-90,0,0,0,0,0,0\n";
    Write(info / "block/stage1.csv", blocks);
    std::string limits;
    for (int i = 0; i < 50; ++i) limits += "60\n";
    Write(info / "time.csv", limits);
    WritePushStage(info);

    SolveOptions options;
    options.dataDir = dataDir->string();
    options.stage = 1;
    report = new SolveReport(SolveStage(options));
  }
  static void TearDownTestSuite() {
    delete dataDir;
    delete folder;  // removes it
    delete report;
  }

  static void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

  // Stage 48: the corridor along row 5 turns down column 6, and a pushable block
  // sits in the corner; only pushing it into the pocket at column 7 opens the way.
  static void WritePushStage(const fs::path& info) {
    Write(info / "start/stage48.csv", "col,row,kind\n1,5,1\n");
    Write(info / "goal/stage48.csv", "col,row,link\n6,11,0\n");
    Write(info / "enemy/stage48.csv", "kind,x,y,speed,pattern,scale,delay,legs\n");
    std::string blocks = "kind,col,row,speed,legs\n";
    auto wall = [&](int col, int row) {
      blocks += "1," + std::to_string(col) + "," + std::to_string(row) + ",0,0,0,0,0,0,0,0,0,0,0\n";
    };
    for (int col = 0; col <= 8; ++col) wall(col, 4);
    wall(8, 5);
    for (int col = 0; col <= 5; ++col) wall(col, 6);
    wall(7, 6);
    wall(8, 6);
    for (int row = 7; row <= 11; ++row) {
      wall(5, row);
      wall(7, row);
    }
    blocks += "8,6,5,0,0,0,0,0,0,0,0,0,0,0\n";
    Write(info / "block/stage48.csv", blocks);
  }

  // Five balls falling down column 16 (pattern 1), each back at its start once it leaves the field.
  static void WriteBalls(const std::string& speed) {
    std::string rows = "kind,x,y,speed,pattern,scale,delay,l0x,l0y,l1x,l1y,l2x,l2y,l3x,l3y,l4x,l4y\n";
    for (int k = 0; k < 5; ++k) {
      rows += "0,495," + std::to_string(15 + 120 * k) + "," + speed + ",1,1,0,0,0,0,0,0,0,0,0,0,0\n";
    }
    Write(*dataDir / "ステージ情報/enemy/stage1.csv", rows);
  }

  static ReplayOptions Options() {
    ReplayOptions options;
    options.dataDir = dataDir->string();
    options.failOnFailedLoads = false;  // the folder has no pictures
    return options;
  }

  static TempFolder* folder;
  static fs::path* dataDir;
  static SolveReport* report;
};

TempFolder* SolveRun::folder = nullptr;
fs::path* SolveRun::dataDir = nullptr;
SolveReport* SolveRun::report = nullptr;

TEST_F(SolveRun, TheFoundRouteClearsTheStageInTheReplayRunner) {
  ASSERT_TRUE(report->solved) << report->why;
  const Replay& replay = report->replay;
  EXPECT_EQ(replay.outcome, Replay::Outcome::Cleared);
  EXPECT_EQ(replay.outcomeFrame, report->clearFrame);
  ASSERT_GT(report->clearFrame, kDigestInterval);  // so the checksums are tried
  EXPECT_EQ(replay.checks.size(), static_cast<std::size_t>(report->clearFrame / kDigestInterval));
  EXPECT_GT(report->difficulty.spareFrames, 0);
  EXPECT_LT(report->difficulty.spareFrames, report->difficulty.limitFrames);

  // Through the file, as the replay command reads it.
  const fs::path file = *dataDir / "found.replay";
  ASSERT_TRUE(SaveReplay(file.string(), replay));
  Replay loaded;
  std::string error;
  ASSERT_TRUE(LoadReplay(file.string(), loaded, error)) << error;
  const ReplayResult result = RunReplay(loaded, Options());
  EXPECT_TRUE(result.met) << result.line;
  EXPECT_EQ(result.line, "stage 1: cleared at frame " + std::to_string(report->clearFrame));
}

TEST_F(SolveRun, FasterBallsFailTheReplayAtTheFirstChecksum) {
  ASSERT_TRUE(report->solved) << report->why;
  WriteBalls("3.5");
  const ReplayResult result = RunReplay(report->replay, Options());
  WriteBalls("3");
  EXPECT_FALSE(result.met);
  EXPECT_EQ(result.line, "stage 1: not cleared: checksum differs at frame 300");
}

TEST_F(SolveRun, PushesABlockOutOfTheWay) {
  SolveOptions options;
  options.dataDir = dataDir->string();
  options.stage = 48;
  const SolveReport pushed = SolveStage(options);
  ASSERT_TRUE(pushed.solved) << pushed.why;
  const ReplayResult result = RunReplay(pushed.replay, Options());
  EXPECT_TRUE(result.met) << result.line;
}

}  // namespace

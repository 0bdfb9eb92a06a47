// The solver's UFO model against the real game, and the human-like player on
// hand-made stages whose answer is known.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "GameDriver.h"
#include "HumanPlayer.h"
#include "UfoModel.h"
#include "game/Game.h"
#include "objects/Player.h"
#include "stage/Geometry.h"
#include "platform/files/TempFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kNoBlocks = "kind,col,row,speed,legs\n";
constexpr const char* kNoLegs = ",0,0,0,0,0,0,0,0,0,0\n";
constexpr const char* kNoBalls = "kind,x,y,speed,pattern,scale,delay,l0x,l0y,l1x,l1y,l2x,l2y,l3x,l3y,l4x,l4y\n";

// Stage 1: an open field, the goal six cells right of the start. Stage 2: the
// same with a ball falling onto the start cell while the UFO still waits there.
// Stage 3: the goal of stage 1 walled in on every side.
// Stage 4: a lane one cell wide from the bottom row to the goal at the top.
// Stage 5: a full-height wall between the start and the goal; a warp pair leads across.
// Stage 49: its black holes and nothing else, the goal in the far corner.
class HandMadeStages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = new TempFolder("lumivane-human-test");
    dataDir = new fs::path(folder->Path());
    const fs::path info = *dataDir / "ステージ情報";
    for (const char* sub : {"start", "goal", "enemy", "block"}) fs::create_directories(info / sub);
    for (int stage : {1, 2}) {
      Write(info / ("start/stage" + std::to_string(stage) + ".csv"), "col,row,kind\n2,10,1\n");
      Write(info / ("goal/stage" + std::to_string(stage) + ".csv"), "col,row,link\n8,10,0\n");
      Write(info / ("block/stage" + std::to_string(stage) + ".csv"), kNoBlocks);
    }
    std::string walls = kNoBlocks;
    for (int col = 7; col <= 9; ++col) {
      for (int row = 9; row <= 11; ++row) {
        if (col != 8 || row != 10) walls += "0," + std::to_string(col) + "," + std::to_string(row) + ",0" + kNoLegs;
      }
    }
    Write(info / "start/stage3.csv", "col,row,kind\n2,10,1\n");
    Write(info / "goal/stage3.csv", "col,row,link\n8,10,0\n");
    Write(info / "block/stage3.csv", walls);
    Write(info / "enemy/stage3.csv", kNoBalls);
    std::string lane = kNoBlocks;
    for (int row = 1; row < 20; ++row) {
      for (int col : {9, 11}) lane += "0," + std::to_string(col) + "," + std::to_string(row) + ",0" + kNoLegs;
    }
    Write(info / "start/stage4.csv", "col,row,kind\n10,19,1\n");
    Write(info / "goal/stage4.csv", "col,row,link\n10,0,0\n");
    Write(info / "block/stage4.csv", lane);
    Write(info / "enemy/stage4.csv", kNoBalls);
    std::string wall = kNoBlocks;
    for (int row = 0; row < 20; ++row) wall += "0,15," + std::to_string(row) + ",0" + kNoLegs;
    Write(info / "start/stage5.csv", "col,row,kind\n2,10,1\n");
    Write(info / "goal/stage5.csv", "col,row,link\n25,10,0\n5,3,1\n20,16,1\n");
    Write(info / "block/stage5.csv", wall);
    Write(info / "enemy/stage5.csv", kNoBalls);
    Write(info / "enemy/stage1.csv", kNoBalls);
    Write(info / "enemy/stage2.csv", std::string(kNoBalls) + "0,75,290,1,1,1,0,0,0,0,0,0,0,0,0,0,0\n");
    Write(info / "start/stage49.csv", "col,row,kind\n20,20,1\n");
    Write(info / "goal/stage49.csv", "col,row,link\n59,39,0\n");
    Write(info / "block/stage49.csv", kNoBlocks);
    Write(info / "enemy/stage49.csv", kNoBalls);
    std::string limits;
    for (int i = 0; i < 50; ++i) limits += "60\n";
    Write(info / "time.csv", limits);
  }
  static void TearDownTestSuite() {
    delete dataDir;
    delete folder;  // removes it
  }

  static void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

  static HumanOptions Options(int stage) {
    HumanOptions options;
    options.dataDir = dataDir->string();
    options.stage = stage;
    return options;
  }

  static TempFolder* folder;
  static fs::path* dataDir;
};

TempFolder* HandMadeStages::folder = nullptr;
fs::path* HandMadeStages::dataDir = nullptr;

// Random moves held for a while, pulled about by the holes and pressed against
// the field's edges: the model's glide lands where the game's UFO does, to the bit.
TEST_F(HandMadeStages, TheSolversModelFliesAsTheGamesUfoOnTheHoleStage) {
  GameDriver game(dataDir->string(), 49, 1, false);
  ASSERT_TRUE(game.Ok());
  std::mt19937 random(7);
  std::unique_ptr<UfoModel> model;
  int move = 0;
  int compared = 0;
  for (int frame = 1; frame <= 3000; ++frame) {
    if (frame % 40 == 0) move = std::uniform_int_distribution<int>(0, kMoveCount - 1)(random);
    const Player* before = game.GetPlayer();
    UfoState expected{before ? before->GetX() : 0, before ? before->GetY() : 0, 0, 31};
    ASSERT_TRUE(game.Step(MoveInput(move)));
    const Game* running = game.GetGame();
    ASSERT_NE(running, nullptr);
    ASSERT_EQ(running->GetFrameResult(), 0) << "frame " << frame;
    if (!model && running->GetPlayer() != nullptr) model = std::make_unique<UfoModel>(*running);
    if (!model || before == nullptr || running->GetTick() != 60) continue;
    model->Glide(expected, move);
    ASSERT_EQ(expected.x, running->GetPlayer()->GetX()) << "frame " << frame << " move " << move;
    ASSERT_EQ(expected.y, running->GetPlayer()->GetY()) << "frame " << frame << " move " << move;
    ++compared;
  }
  EXPECT_GT(compared, 2500);
}

TEST_F(HandMadeStages, AStageThatNeedsNoReactionAlwaysClears) {
  for (std::uint32_t seed = 1; seed <= 5; ++seed) {
    HumanOptions options = Options(1);
    options.seed = seed;
    options.slip = 0.3;
    const HumanRun run = PlayLikeHuman(options);
    EXPECT_EQ(run.end, HumanRun::End::Cleared) << "seed " << seed << ": " << EndName(run.end);
    EXPECT_GT(run.spareFrames, 0);
    EXPECT_EQ(run.unwarned, 0);
  }
}

// Slips at double speed in a lane with 7 pixels to spare on either side: the
// player keeps to the middle and sets itself straight after each.
TEST_F(HandMadeStages, ANarrowLaneAndAWarpPairAreWaysThatClear) {
  for (int stage : {4, 5}) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
      HumanOptions options = Options(stage);
      options.seed = seed;
      const HumanRun run = PlayLikeHuman(options);
      EXPECT_EQ(run.end, HumanRun::End::Cleared) << "stage " << stage << " seed " << seed << ": " << EndName(run.end);
    }
  }
}

TEST_F(HandMadeStages, ABallOnTheStartBeforeTheReactionDelayAlwaysKills) {
  for (std::uint32_t seed = 1; seed <= 5; ++seed) {
    HumanOptions options = Options(2);
    options.seed = seed;
    const HumanRun run = PlayLikeHuman(options);
    EXPECT_EQ(run.end, HumanRun::End::Hit) << "seed " << seed << ": " << EndName(run.end);
    EXPECT_LT(run.closest, 0.0);
    // The spot of the hit, not the home the miss puts the UFO back on: both are the start cell here.
    EXPECT_EQ(geo::ColumnOf(run.endX + 8), 2);
    EXPECT_EQ(geo::RowOf(run.endY + 8), 10);
  }
}

TEST_F(HandMadeStages, AWalledInGoalIsGivenUpAsStuckBeforeTheClockRunsOut) {
  const HumanRun run = PlayLikeHuman(Options(3));
  EXPECT_EQ(run.end, HumanRun::End::Stuck) << EndName(run.end);
  EXPECT_LT(run.playFrame, 60 * 60);
}

}  // namespace

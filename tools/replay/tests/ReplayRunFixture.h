#pragma once
// The replay tests' data folder and replays; see ReplayRun below.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ReplayRunner.h"
#include "platform/files/TempFolder.h"
#include "replay/ReplayFile.h"

namespace replay_test {

namespace fs = std::filesystem;

// A hand-made data folder: one open 20 x 30 stage, the UFO at cell (5, 2) and
// the goal four cells to its right, a 60-second limit, no pictures at all.
class ReplayRun : public ::testing::Test {
 protected:
  void SetUp() override {
    data = std::make_unique<TempFolder>("lumivane-replay-test");
    ASSERT_TRUE(data->Ok());
    dataDir = data->Path();
    const fs::path info = dataDir / "ステージ情報";
    for (const char* sub : {"start", "goal", "enemy", "block"}) fs::create_directories(info / sub);
    Write(info / "start/stage1.csv", "col,row,kind\n2,5,1\n");
    Write(info / "goal/stage1.csv", "col,row,link\n6,5,0\n");
    Write(info / "enemy/stage1.csv", "kind,x,y,speed,pattern,scale,delay,legs\n");
    Write(info / "block/stage1.csv", "kind,col,row,speed,legs\n1,2,8,0,0,0,0,0,0,0,0,0,0,0\n");
    std::string limits;
    for (int i = 0; i < 50; ++i) limits += "60\n";
    Write(info / "time.csv", limits);
  }
  void TearDown() override { data.reset(); }

  static void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  Replay Holding(std::uint8_t input, int frames, Replay::Outcome outcome, int outcomeFrame) {
    Replay replay;
    replay.stage = 1;
    replay.inputs.assign(static_cast<std::size_t>(frames), input);
    replay.outcome = outcome;
    replay.outcomeFrame = outcomeFrame;
    return replay;
  }

  // A ball on pattern 210, whose speed follows the absolute clock.
  void AddClockReadingBall() {
    Write(dataDir / "ステージ情報/enemy/stage1.csv",
          "kind,x,y,speed,pattern,scale,delay,legs\n5,375,405,0.96,210,1,0,30,0,0,60,-30,0,0,-60,0,0\n");
  }

  ReplayOptions Options() {
    ReplayOptions options;
    options.dataDir = dataDir.string();
    options.failOnFailedLoads = false;  // the folder has no pictures
    return options;
  }

  std::unique_ptr<TempFolder> data;
  fs::path dataDir;
};

}  // namespace replay_test

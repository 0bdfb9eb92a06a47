#pragma once
// Runs a test inside a fresh temporary folder with the deterministic platform
// started, and lays out stage files there.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Deterministic.h"
#include "platform/Platform.h"
#include "platform/PlatformMode.h"

class StageFolder : public testing::Test {
 protected:
  void SetUp() override {
    previous = std::filesystem::current_path();
    char pattern[] = "/tmp/stage-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    std::filesystem::current_path(folder);
    SetPlatformMode(PlatformMode::Deterministic);
    det::Reset(1);
    ASSERT_EQ(DxLib_Init(), 0);
  }

  void TearDown() override {
    DxLib_End();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
  }

  // kind is "start", "goal", "enemy" or "block".
  static void WriteStageFile(const std::string& kind, int stageNo, const std::string& bytes) {
    WriteFile("data/ステージ情報/" + kind + "/stage" + std::to_string(stageNo) + ".csv", bytes);
  }

  static void WriteMarkers() {
    std::filesystem::create_directories("data/ブロック");
    ASSERT_EQ(det::WriteTestPicture("data/ブロック/sgw.jpg", 90, 30), 0);
  }

  static void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path previous;
  std::filesystem::path folder;
};

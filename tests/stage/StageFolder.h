#pragma once
// Runs a test inside a fresh temporary folder with the deterministic platform
// started, and lays out stage files there.

#include <string>

#include "support/ScratchTest.h"

class StageFolder : public ScratchTest {
 protected:
  // kind is "start", "goal", "enemy" or "block".
  static void WriteStageFile(const std::string& kind, int stageNo, const std::string& bytes) {
    WriteFile("data/ステージ情報/" + kind + "/stage" + std::to_string(stageNo) + ".csv", bytes);
  }

  static void WriteMarkers() {
    std::filesystem::create_directories("data/ブロック");
    ASSERT_EQ(det::WriteTestPicture("data/ブロック/sgw.jpg", 90, 30), 0);
  }
};

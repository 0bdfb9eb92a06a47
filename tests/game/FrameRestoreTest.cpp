// The margins drawn over a finished frame of play: every pixel outside the
// play area once, showing what the backdrop showed there, and the frame's edge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/FrameRestore.h"
#include "platform/deterministic/Deterministic.h"
#include "platform/Platform.h"
#include "support/ScratchTest.h"

namespace {

constexpr int kWidth = FrameRestore::kScreenWidth;
constexpr int kHeight = FrameRestore::kScreenHeight;

class FrameRestoreDraw : public ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    ASSERT_EQ(det::WriteTestPicture("backdrop.jpg", kWidth, kHeight), 0);
    ASSERT_EQ(det::WriteTestPicture("frame.png", 900, 600), 0);
    backdrop = LoadGraph("backdrop.jpg");
    frame = LoadGraph("frame.png");
  }

  // For every screen pixel, the picture pixel the restore put there (x + kWidth * y), or -1.
  struct Cover {
    std::vector<int> shown = std::vector<int>(kWidth * kHeight, -1);
    std::vector<int> times = std::vector<int>(kWidth * kHeight, 0);
  };
  static Cover CoverOf(const std::string& file) {
    Cover cover;
    for (const det::Call& call : det::CallsNamed("DrawRectGraph")) {
      if (call.file != file) continue;
      const int x = static_cast<int>(call.args[0]), y = static_cast<int>(call.args[1]);
      const int srcX = static_cast<int>(call.args[2]), srcY = static_cast<int>(call.args[3]);
      const int w = static_cast<int>(call.args[4]), h = static_cast<int>(call.args[5]);
      const bool turned = call.args[8] != 0;
      for (int dy = 0; dy < h; ++dy) {
        for (int dx = 0; dx < w; ++dx) {
          const int at = (x + dx) + kWidth * (y + dy);
          const int column = turned ? srcX + w - 1 - dx : srcX + dx;
          cover.shown[at] = column + kWidth * (srcY + dy);
          cover.times[at] += 1;
        }
      }
    }
    return cover;
  }
  static bool InPlayArea(int x, int y) { return x >= 60 && x < 960 && y >= 100 && y < 700; }

  int backdrop = -1;
  int frame = -1;
};

TEST_F(FrameRestoreDraw, MarginsShowTheBackdropAsDrawnThisFrameOnce) {
  const int offsets[] = {0, 1, 40, 60, 512, 961, 1000, 1023};
  for (int offset : offsets) {
    for (bool rightPlain : {true, false}) {
      SCOPED_TRACE(std::to_string(offset) + (rightPlain ? " plain" : " mirrored"));
      det::ClearCalls();
      FrameRestore restore;
      restore.NoteBackdrop(backdrop, offset, rightPlain);
      restore.Draw(frame);
      const Cover cover = CoverOf("backdrop.jpg");
      int wrong = 0;
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          const int at = x + kWidth * y;
          if (InPlayArea(x, y)) {
            wrong += cover.times[at] != 0;
            continue;
          }
          // The backdrop's right copy stands at the offset, its left copy a screen to the left.
          const bool right = x >= offset;
          const int inCopy = right ? x - offset : x - offset + kWidth;
          const bool plain = right == rightPlain;
          const int column = plain ? inCopy : kWidth - 1 - inCopy;
          wrong += cover.times[at] != 1 || cover.shown[at] != column + kWidth * y;
        }
      }
      EXPECT_EQ(wrong, 0);
      EXPECT_LE(det::CallsNamed("DrawRectGraph").size(), 12u);
    }
  }
}

TEST_F(FrameRestoreDraw, FrameEdgeGoesBackOverTheRingInsideThePlayArea) {
  FrameRestore restore;
  restore.NoteBackdrop(backdrop, 0, true);
  restore.Draw(frame);
  const Cover cover = CoverOf("frame.png");
  const int e = FrameRestore::kFrameEdge;
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool ring = InPlayArea(x, y) && !(x >= 60 + e && x < 960 - e && y >= 100 + e && y < 700 - e);
      const int at = x + kWidth * y;
      wrong += ring ? cover.times[at] != 1 || cover.shown[at] != (x - 60) + kWidth * (y - 100)
                    : cover.times[at] != 0;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// What the game relies on: a part is cut to its picture, and a mirrored part
// shows its picture's columns from right to left.
TEST_F(FrameRestoreDraw, PartsOfPicturesLandWhereTheirPixelsBelong) {
  det::EnableOffscreenRendering(true);
  struct Case {
    int x, y, srcX, srcY, w, h, turn;
    int probeX, probeY;
    unsigned int colour;  // the test picture: left half 0xC87828, right half 0x2878C8
  } cases[] = {
      {10, 10, 0, 0, 20, 20, 0, 15, 15, 0xC87828},
      {10, 10, 600, 0, 20, 20, 0, 15, 15, 0x2878C8},
      {10, 10, 0, 0, 20, 20, 1, 15, 15, 0xC87828},
      {100, 10, 500, 0, 30, 5, 1, 105, 12, 0x2878C8},   // columns 529..500 from the left: right half
      {200, 10, 1010, 0, 40, 5, 0, 205, 12, 0x2878C8},  // cut at column 1024: 14 columns drawn
      {200, 10, 1010, 0, 40, 5, 0, 220, 12, 0x000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.srcX) + (c.turn ? " turned" : ""));
    ClearDrawScreen();
    DrawRectGraph(c.x, c.y, c.srcX, c.srcY, c.w, c.h, backdrop, FALSE, c.turn);
    EXPECT_EQ(det::ScreenPixel(c.probeX, c.probeY) & 0xF0F0F0u, c.colour & 0xF0F0F0u);
  }
}

}  // namespace

// Blocks walking their legs: exact returns, overshoot carried into the next
// leg, diagonal legs, empty legs skipped, and a block with no legs at all.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "objects/Block.h"

namespace {

// Opens the path state of a block to the tests.
struct BlockProbe : Block {
  using Block::leg;
  using Block::legDoneX;
  using Block::legDoneY;
};

using Legs = std::array<std::array<float, 2>, 5>;

// Row i of legs holds the x and y travel of leg i, as offsets from where the leg begins and not as
// stage positions.
void SetLegs(Block& block, const Legs& legs) {
  block.SetLegX0(legs[0][0]);
  block.SetLegY0(legs[0][1]);
  block.SetLegX1(legs[1][0]);
  block.SetLegY1(legs[1][1]);
  block.SetLegX2(legs[2][0]);
  block.SetLegY2(legs[2][1]);
  block.SetLegX3(legs[3][0]);
  block.SetLegY3(legs[3][1]);
  block.SetLegX4(legs[4][0]);
  block.SetLegY4(legs[4][1]);
}

// One row of the path table. legDoneX and legDoneY are the part of the current leg already walked,
// so they start again from 0 at each switch of leg.
struct PathCase {
  const char* name;
  float speed;
  Legs legs;
  int frames;
  // Expected after `frames` updates, relative to home.
  float dx, dy;
  int leg;
  float legDoneX, legDoneY;
};

// Makes GoogleTest name the case in a failure instead of dumping its bytes.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

// The legs add up to zero, so the block is home again after 120 pixels, or 60 frames at speed 2.
const Legs kShuttle = {{{60, 0}, {-60, 0}, {0, 0}, {0, 0}, {0, 0}}};
// Does not close: each round ends 10 right of and 10 below its start.
const Legs kCorner = {{{10, 0}, {0, 10}, {0, 0}, {0, 0}, {0, 0}}};
const Legs kDiagonal = {{{30, 30}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}};
const Legs kLateStart = {{{0, 0}, {0, 0}, {10, 0}, {0, 0}, {0, 0}}};
const Legs kNoLegs = {};
// Adds up to (0, -5), so each full round leaves the block 5 pixels higher.
const Legs kUpLeft = {{{-10, 5}, {0, -30}, {0, 0}, {0, 0}, {10, 20}}};

// Speed is shared between the axes by |x| + |y|, not by the slanted length: on (-10, 5) a speed of
// 3 gives -2 and 1. What a leg has left over goes into the next: kCorner at speed 7 has 14 pixels
// after two frames, 10 across and 4 down. Starting on empty legs costs a frame that only switches
// the leg.
const std::vector<PathCase> kPathCases = {
    {"ShuttleFirstFrame", 2, kShuttle, 1, 2, 0, 0, 2, 0},
    {"ShuttleFarEnd", 2, kShuttle, 30, 60, 0, 1, 0, 0},
    {"ShuttleHalfWayBack", 2, kShuttle, 45, 30, 0, 1, -30, 0},
    {"ShuttleExactlyHome", 2, kShuttle, 60, 0, 0, 0, 0, 0},
    {"ShuttleSecondRound", 2, kShuttle, 150, 60, 0, 1, 0, 0},
    {"OvershootFirstFrame", 7, kCorner, 1, 7, 0, 0, 7, 0},
    {"OvershootCarriedIntoNextLeg", 7, kCorner, 2, 10, 4, 1, 0, 4},
    {"OvershootCarriedAcrossWrap", 7, kCorner, 3, 11, 10, 0, 1, 0},
    {"DiagonalOnePixelEachAxis", 2, kDiagonal, 1, 1, 1, 0, 1, 1},
    {"DiagonalLegWrapsToItself", 2, kDiagonal, 31, 31, 31, 0, 1, 1},
    {"EmptyFirstLegsOnlySwitch", 2, kLateStart, 1, 0, 0, 2, 0, 0},
    {"EmptyFirstLegsThenMove", 2, kLateStart, 2, 2, 0, 2, 2, 0},
    {"NegativeComponents", 3, kUpLeft, 1, -2, 1, 0, -2, 1},
    {"WrapSkipsEmptyLegs", 15, kUpLeft, 3, -10, -25, 4, 0, 0},
    {"OpenPathDriftsEachRound", 15, kUpLeft, 5, 0, -5, 0, 0, 0},
    {"AllLegsEmptyStaysPut", 3, kNoLegs, 100, 0, 0, 0, 0, 0},
};

class BlockPaths : public testing::TestWithParam<PathCase> {};

TEST_P(BlockPaths, FollowTheirLegs) {
  const PathCase& c = GetParam();
  BlockProbe block;
  block.SetCol(3);
  block.SetRow(2);
  block.PlaceOnGrid();
  block.SetSpeed(c.speed);
  SetLegs(block, c.legs);
  for (int f = 0; f < c.frames; ++f) block.Update();
  // Column 3 and row 2 lie at 60 + 3 * 30 = 150 and 100 + 2 * 30 = 160. The comparison is exact,
  // so a new case needs steps that a float holds without rounding.
  EXPECT_EQ(block.GetX(), 150.0f + c.dx);
  EXPECT_EQ(block.GetY(), 160.0f + c.dy);
  EXPECT_EQ(block.leg, c.leg);
  EXPECT_EQ(block.legDoneX, c.legDoneX);
  EXPECT_EQ(block.legDoneY, c.legDoneY);
}

INSTANTIATE_TEST_SUITE_P(Legs, BlockPaths, testing::ValuesIn(kPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Block, PlaceOnGridAndResetPath) {
  BlockProbe block;
  block.SetCol(29);
  block.SetRow(19);
  block.PlaceOnGrid();
  EXPECT_EQ(block.GetSize(), 30);
  EXPECT_EQ(block.GetRadius(), 0);
  // The last cell of a 20 x 30 stage: 60 + 29 * 30 = 930 and 100 + 19 * 30 = 670.
  EXPECT_EQ(block.GetHomeX(), 930.0f);
  EXPECT_EQ(block.GetHomeY(), 670.0f);
  block.SetSpeed(7);
  SetLegs(block, kCorner);
  // Two frames at speed 7 bring the block into leg 1, moved by (10, 4), so the reset has a
  // position, a leg and a part-walked distance to undo.
  block.Update();
  block.Update();
  block.SetCol(28);  // the game re-files the block; its home stays put
  block.ResetPath();
  EXPECT_EQ(block.GetX(), 930.0f);
  EXPECT_EQ(block.GetY(), 670.0f);
  EXPECT_EQ(block.leg, 0);
  EXPECT_EQ(block.legDoneX, 0.0f);
  EXPECT_EQ(block.legDoneY, 0.0f);
  EXPECT_EQ(block.GetCol(), 28);
}

}  // namespace

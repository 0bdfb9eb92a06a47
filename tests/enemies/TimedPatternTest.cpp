// Blinkers, clock-driven patterns, pulsating balls and shuttles, checked
// against values worked out by hand.
#include <gtest/gtest.h>

#include "EnemyRig.h"
#include "objects/Block.h"

using enemy_rig::MotionPatterns;
using enemy_rig::Rig;
using enemy_rig::PatternRow;

TEST_F(MotionPatterns, BlinkersShowAndDimOnTheirFrames) {
  struct Case {
    int pattern;
    int steps;
    int visible;
    int dimmed;
  };
  const Case cases[] = {
      {700, 47, 0, 0},  {700, 48, 1, 0},  {700, 95, 1, 0},  {700, 96, 0, 0},
      {710, 47, 0, 0},  {710, 48, 1, 0},  {710, 95, 1, 0},  {710, 96, 0, 0},
      // 718 slips a frame after counter 589: 590 is skipped, so it shows one step early.
      {718, 516, 0, 0}, {718, 517, 1, 0}, {718, 589, 1, 0}, {718, 590, 0, 0},
      {718, 633, 0, 0}, {718, 634, 1, 0},
      {720, 189, 0, 0}, {720, 190, 0, 1}, {720, 284, 0, 1}, {720, 285, 1, 0}, {720, 380, 0, 0},
      {750, 94, 0, 0},  {750, 95, 1, 0},  {760, 95, 1, 0},  {760, 190, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pattern << " after " << c.steps << " steps");
    PatternRow s;
    s.pattern = c.pattern;
    s.speed = 0;
    Rig rig(s);
    EXPECT_EQ(rig.enemy.IsVisible(), 0);  // hidden from its appearance on, until the pattern shows it
    rig.Step(c.steps);
    EXPECT_EQ(rig.enemy.IsVisible(), c.visible);
    EXPECT_EQ(rig.enemy.IsDimmed(), c.dimmed);
  }
}

TEST_F(MotionPatterns, ClockPatternsFollowTheStageClock) {
  struct Case {
    int pattern;
    int elapsed;  // ms of the stage clock in the step
    float dx;     // movement in that step, table speed 2
    int visible;
    int dimmed;
  };
  const Case cases[] = {
      {900, 15999, 2, 1, 0},   {900, 16000, 1, 1, 0},   {900, 34999, 1, 1, 0},    {900, 35000, 2, 1, 0},
      {910, 5000, 2, 1, 0},    {910, 12500, 1.6f, 1, 0}, {910, 17000, 0, 1, 0},   {910, 22500, 1.6f, 1, 0},
      {910, 30000, 2, 1, 0},   {910, 135050, 2, 1, 1},  {910, 135150, 2, 1, 0},   {910, 138000, 3, 1, 1},
      {910, 150000, 3, 1, 0},  {910, 199100, 1.6f, 1, 0}, {910, 201600, 0, 1, 0},
      {935, 15199, 0, 1, 0},   {935, 15200, 0, 0, 0},   {935, 19800, 0, 1, 0},    {935, 201800, 0, 0, 0},
      {730, 20999, 0, 1, 0},   {730, 21000, 0, 0, 0},   {730, 36999, 0, 0, 0},    {730, 37000, 0, 1, 0},
      {731, 15199, 0, 1, 0},   {731, 15200, 0, 0, 0},   {731, 19800, 0, 1, 0},
      {732, 201799, 0, 1, 0},  {732, 201800, 0, 0, 0},  {735, 25000, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pattern << " at " << c.elapsed << " ms");
    PatternRow s;
    s.pattern = c.pattern;
    s.speed = 2;
    Rig rig(s);
    rig.StepAt(c.elapsed);
    EXPECT_NEAR(rig.DX(), c.dx, 1e-4);
    EXPECT_EQ(rig.enemy.IsVisible(), c.visible);
    EXPECT_EQ(rig.enemy.IsDimmed(), c.dimmed);
  }
}

TEST_F(MotionPatterns, PulsatingBallGrowsAboutItsCentreAndTurns) {
  struct Case {
    int pattern;
    int steps;
    float dx, dy;  // corner offsets: the centre stays, the corner moves by -(scale - 1) x 10
    int size;      // 0: not checked
  };
  const Case cases[] = {
      {800, 260, -13.0f, -13.0f, 46},    // passes 2.3 in this step
      {800, 261, -12.95f, -12.95f, 45},  // and shrinks from the next
      {810, 50, -5.0f, -5.0f, 0},
      {820, 10, -1.0f, 9.0f, 0},  // drifts down by its speed
      {830, 10, 9.0f, -1.0f, 0},  // drifts right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pattern << " after " << c.steps << " steps");
    PatternRow s;
    s.pattern = c.pattern;
    Rig rig(s);
    rig.Step(c.steps);
    EXPECT_NEAR(rig.DX(), c.dx, 1e-3);
    EXPECT_NEAR(rig.DY(), c.dy, 1e-3);
    if (c.size != 0) {
      EXPECT_EQ(rig.enemy.GetSize(), c.size);
    }
  }
}

TEST_F(MotionPatterns, DriftingBallBacksOffThreeTimesAsFastAfterARebound) {
  PatternRow s;
  s.pattern = 820;
  s.speed = 2;
  s.centreX = 1005;
  s.centreY = 705;
  Rig rig(s);
  Block block;  // the cell below the ball's path
  block.SetRow(22);
  block.SetCol(31);
  block.PlaceOnGrid();
  rig.enemy.SetBlock(&block, 22, 31);

  float yBefore = rig.enemy.GetY();
  int steps = 0;
  while (rig.enemy.GetSpeed() > 0 && steps < 100) {
    yBefore = rig.enemy.GetY();
    rig.Step(1);
    ++steps;
  }
  ASSERT_LT(rig.enemy.GetSpeed(), 0) << "the ball never reached the block";
  const int sizeAtRebound = rig.enemy.GetSize();
  rig.Step(1);
  // The rebound step's own move was +2 drift and -0.1 growth; the next adds 3 x -2 and keeps the size.
  EXPECT_NEAR(rig.enemy.GetY() - yBefore, 2 - 0.1f - 6, 1e-3);
  EXPECT_EQ(rig.enemy.GetSize(), sizeAtRebound);
}

TEST_F(MotionPatterns, ShuttlesRunOutPauseAndComeBack) {
  struct Case {
    int pattern;
    float speed;
    int steps;
    float dx, dy;
  };
  const Case cases[] = {
      {950, 3, 17, 51, 0},   // one step past the far end
      {950, 3, 18, 50, 0},   // pulled back and waiting
      {950, 3, 113, 50, 0},  // still waiting
      {950, 3, 114, 47, 0},  // on the way back
      {950, 3, 130, -1, 0},  // past the near end
      {950, 3, 131, 0, 0},   // pulled back, waiting
      {950, 3, 224, 0, 0},   // last step of the wait
      {950, 3, 225, 3, 0},   // out again
      {955, 3, 13, 36, 0},   {957, 5, 14, 65, 0}, {961, 3, 13, 0, 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pattern << " after " << c.steps << " steps");
    PatternRow s;
    s.pattern = c.pattern;
    s.speed = c.speed;
    Rig rig(s);
    rig.Step(c.steps);
    EXPECT_NEAR(rig.DX(), c.dx, 1e-4);
    EXPECT_NEAR(rig.DY(), c.dy, 1e-4);
  }
}

// Curves, waves, spirals, the hop, shake-and-drop and the guard, checked against
// values worked out by hand from their formulas.
#include <gtest/gtest.h>

#include "EnemyRig.h"

using enemy_rig::MotionPatterns;
using enemy_rig::Rig;
using enemy_rig::PatternRow;

TEST_F(MotionPatterns, CurvesWavesAndDropsReachWorkedOffsets) {
  struct Case {
    const char* what;
    int pattern;
    float speed;
    int steps;  // the last step runs with clock steps - 1
    float dx, dy;
  };
  // The waiting patterns show how steps and clock differ by one: after 100 steps 1100 has run
  // clock 99 and is back at 0, and step 101 runs clock 100, which gives 100 * 100 / 2000 = 5. The
  // wavy fall's dy is 11 steps at speed 2, or 22.
  const Case cases[] = {
      {"star at a cusp, clock 0", 550, 1, 1, 70, 0},
      {"cardioid to the right, clock 10", 520, 1, 11, 73.51602f, 25.45518f},
      {"cardioid a quarter turn on", 535, 1, 11, 17.37003f, -50.16567f},
      {"figure-eight, clock 15", 500, 1, 16, 18.63234f, 22.14259f},
      {"small star, third point, speed 2", 557, 2, 21, -55.75388f, -3.66476f},
      {"rose, clock 15", 580, 1, 16, 22.15381f, 12.10268f},
      {"cardioid below, half a turn on", 545, 1, 46, -23.17337f, -1.64334f},
      {"four-pointed star, half a turn on", 575, 1, 31, -31.13434f, -10.79193f},
      {"wavy fall, clock 10", 600, 2, 11, 10.80605f, 22},
      {"wave 610 at clock 90", 610, 1, 91, 91.67289f, 26.54311f},
      {"wave 616 at clock 90, speed 2", 616, 2, 91, 138.46671f, 120.40520f},
      {"hop, 30 steps", 1000, 2, 30, 0, 24.24722f},
      {"hop, 90 steps", 1000, 2, 90, 0, 134.24167f},
      {"1100 still waiting", 1100, 1, 50, 0, 0},
      {"1100 shaken 5 right", 1100, 1, 55, 5, 0},
      {"1100 shake over", 1100, 1, 100, 0, 0},
      {"1100 first fall, 100^2 / 2000", 1100, 1, 101, 0, 5},
      {"1105 first fall, 120^2 / 1500", 1105, 1, 121, 0, 9.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PatternRow s;
    s.pattern = c.pattern;
    s.speed = c.speed;
    // A new rig for each case, because the clock and the position carry over from step to step.
    Rig rig(s);
    rig.Step(c.steps);
    EXPECT_NEAR(rig.DX(), c.dx, 0.01);
    EXPECT_NEAR(rig.DY(), c.dy, 0.01);
  }
}

TEST_F(MotionPatterns, SpiralIsDisplacedTowardTheNearestBlackHole) {
  struct Case {
    const char* what;
    float holeOffsetX;  // from the ball's centre, on its row
    int steps;
    float dx;
  };
  // The pull is 100 divided by the distance, so 50 away gives 2. Within 25 it becomes so large
  // that the ball leaves the field and is put back at its start in the same step, which leaves an
  // offset of 0 however many steps run.
  const Case cases[] = {
      {"50 away: pulled 100 / 50 at clock 0", 50, 1, 2},
      {"20 away: thrown out and back at the start every step", 20, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PatternRow s;
    s.pattern = 661;
    Rig rig(s);
    // Fills all 20 holes with the same spot, so that no other hole can be the nearest.
    for (int i = 0; i < 20; ++i) rig.enemy.SetBlackHole(i, s.centreX + c.holeOffsetX, s.centreY);
    rig.Step(c.steps);
    EXPECT_NEAR(rig.DX(), c.dx, 1e-4);
    EXPECT_NEAR(rig.DY(), 0, 1e-4);
  }
}

TEST_F(MotionPatterns, GuardFollowsTheUfoOnlyInsideItsZone) {
  // The guard's corner starts at x = 1500.
  struct Case {
    const char* what;
    float speed;
    float playerX, playerY;
    int steps;
    float dx;
  };
  // In the stopping case the corner goes from 1500 to 1526 in 13 steps, still 5 short of the UFO
  // at 1531. One more step makes it 1528, only 3 away, and the guard rests there for the other 16
  // steps, hence 28.
  const Case cases[] = {
      {"negative table speed still follows", -2, 1600, 700, 1, 2},
      {"follows right", 2, 1600, 700, 10, 20},
      {"stops within 4 of the UFO", 2, 1531, 700, 30, 28},
      {"UFO below the zone", 2, 1600, 851, 5, 0},
      {"UFO past the zone's right edge", 2, 1785, 700, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PatternRow s;
    s.pattern = 1500;
    s.speed = c.speed;
    // The row gives the centre, and the ball's radius of 10 puts the corner at 1500.
    s.centreX = 1510;
    s.playerX = c.playerX;
    s.playerY = c.playerY;
    Rig rig(s);
    rig.Step(c.steps);
    EXPECT_FLOAT_EQ(rig.DX(), c.dx);
    EXPECT_EQ(rig.DY(), 0);
  }
}

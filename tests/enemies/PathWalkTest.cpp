// The walkers: legs split the speed by |dx| : |dy|, overshoot runs into the next
// leg, empty legs are skipped, and the chaser's route and the hiding walker.
#include <gtest/gtest.h>

#include "EnemyRig.h"

using enemy_rig::MotionPatterns;
using enemy_rig::Rig;
using enemy_rig::PatternRow;

namespace {

struct WalkCase {
  const char* what;
  std::array<float, 10> legs;
  float speed;
  int steps;
  float dx, dy;  // offset from the start after `steps` steps
};

const WalkCase kWalks[] = {
    {"square, one side", {60, 0, 0, 60, -60, 0, 0, -60, 0, 0}, 2, 30, 60, 0},
    {"square, half the second side", {60, 0, 0, 60, -60, 0, 0, -60, 0, 0}, 2, 45, 60, 30},
    {"square, round once without drift", {60, 0, 0, 60, -60, 0, 0, -60, 0, 0}, 2, 120, 0, 0},
    {"diagonal, one step", {30, 40, -30, -40, 0, 0, 0, 0, 0, 0}, 7, 1, 3, 4},
    {"diagonal, finished", {30, 40, -30, -40, 0, 0, 0, 0, 0, 0}, 7, 10, 30, 40},
    {"diagonal, into the way back", {30, 40, -30, -40, 0, 0, 0, 0, 0, 0}, 7, 11, 27, 36},
    {"overshoot carried round the corner", {10, 0, 0, 10, 0, 0, 0, 0, 0, 0}, 4, 3, 10, 2},
    {"one leg repeats from where it ended", {50, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 5, 20, 100, 0},
    {"empty first leg is passed over", {0, 0, 20, 0, 0, 0, 0, 0, 0, 0}, 4, 3, 8, 0},
    {"no leg at all: stays", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 5, 50, 0, 0},
};

}  // namespace

TEST_F(MotionPatterns, WalkedPathFollowsItsLegs) {
  for (int pattern : {200, 760, 850}) {
    for (const WalkCase& c : kWalks) {
      SCOPED_TRACE(testing::Message() << pattern << ": " << c.what);
      PatternRow s;
      s.pattern = pattern;
      s.speed = c.speed;
      s.legs = c.legs;
      Rig rig(s);
      rig.Step(c.steps);
      EXPECT_NEAR(rig.DX(), c.dx, 1e-3);
      EXPECT_NEAR(rig.DY(), c.dy, 1e-3);
    }
  }
}

TEST_F(MotionPatterns, WalkedPathSpeedsFollowTheirRules) {
  struct Case {
    int pattern;
    int now;  // clock reading of the step (210 reads it, not the elapsed time)
    int steps;
    float speed;
  };
  const Case cases[] = {
      {210, 2999, 1, 0.5f},  {210, 3000, 1, 1.0f},  {210, 33000, 1, 1.0f}, {210, 36600, 1, 0.5f},
      {210, 29999, 1, 1.0f}, {215, 0, 1, 1.0025f},  {215, 0, 400, 2.0f},   {215, 0, 600, 1.5f},
      {220, 0, 1, 1.0005f},  {220, 0, 100, 1.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pattern << " after " << c.steps << " steps");
    PatternRow s;
    s.pattern = c.pattern;
    s.legs = {0, 2000, 0, -2000};  // long legs: no leg ends during the test
    s.centreY = 100;
    Rig rig(s);
    rig.Step(c.steps - 1);
    rig.StepAt(c.now);
    EXPECT_NEAR(rig.enemy.GetSpeed(), c.speed, 1e-4);
  }
}

TEST_F(MotionPatterns, WalkedPathTriangleRestartsOnLegsZeroAndTwo) {
  // 215 on legs of 3: after leg 0 (two steps at about 1) it starts leg 1 and keeps
  // counting, then restarts its speed at 1 when it enters leg 2.
  PatternRow s;
  s.pattern = 215;
  s.legs = {3, 0, 3, 0, 0, 3, 0, 0, 0, 0};
  Rig rig(s);
  rig.Step(3);  // 1.0025 + 1.005 + 1.0075: leg 0 done in step 3, leg 1 entered
  EXPECT_NEAR(rig.enemy.GetSpeed(), 1.0075f, 1e-5);
  rig.Step(3);  // leg 1 done in step 6: leg 2 entered, the triangle starts again
  rig.Step(1);
  EXPECT_NEAR(rig.enemy.GetSpeed(), 1.0025f, 1e-5);
}

TEST_F(MotionPatterns, ChaserWalksItsRouteWithTeleports) {
  PatternRow s;
  s.pattern = 230;
  s.stage = 46;
  s.speed = 30;  // every route leg up to 12 is a multiple of 30: no overshoot
  s.centreX = 1010;
  s.centreY = 1260;
  Rig rig(s);
  rig.Step(207);  // legs 0..12 are 6210 pixels long; landing on leg 13 teleports
  EXPECT_FLOAT_EQ(rig.enemy.GetX(), 1025);
  EXPECT_FLOAT_EQ(rig.enemy.GetY(), 495);
  rig.Step(1);  // leg 13 is (-30, 60): 10 across and 20 down per step
  EXPECT_FLOAT_EQ(rig.enemy.GetX(), 1015);
  EXPECT_FLOAT_EQ(rig.enemy.GetY(), 515);
}

TEST_F(MotionPatterns, ChaserStandsStillWhenFrozenOrOffItsStage) {
  struct Case {
    const char* what;
    int stage;
    float playerY;
  };
  const Case cases[] = {{"UFO at the freeze line", 46, 1270}, {"UFO below it", 46, 1290}, {"another stage", 45, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PatternRow s;
    s.pattern = 230;
    s.stage = c.stage;
    s.speed = 30;
    s.centreX = 1010;
    s.centreY = 1260;
    s.playerY = c.playerY;
    Rig rig(s);
    rig.Step(20);
    EXPECT_EQ(rig.DX(), 0);
    EXPECT_EQ(rig.DY(), 0);
  }
}

TEST_F(MotionPatterns, HidingWalkerVanishesNearTheUfo) {
  // The enemy's centre stays at (500, 500); the UFO's centre is its corner + 10.
  struct Case {
    float playerX, playerY;
    int visible;
  };
  const Case cases[] = {{430, 470, 1}, {431, 470, 0}, {529, 470, 0}, {530, 470, 1},
                        {470, 430, 1}, {470, 431, 0}, {470, 529, 0}, {470, 530, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "UFO at " << c.playerX << ", " << c.playerY);
    PatternRow s;
    s.pattern = 850;
    s.centreX = 500;
    s.centreY = 500;
    s.playerX = c.playerX;
    s.playerY = c.playerY;
    Rig rig(s);
    rig.Step(1);
    EXPECT_EQ(rig.enemy.IsVisible(), c.visible);
  }
}

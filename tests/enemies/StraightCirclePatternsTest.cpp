// Straight lines, random headings, circles, blinking circles and ellipses,
// against positions worked out by hand from the patterns' formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "EnemyRig.h"
#include "platform/deterministic/Deterministic.h"
#include "platform/Platform.h"

namespace {

constexpr double kPi = 3.14159265358979;

using enemy_rig::MakeEnemy;
using enemy_rig::Row;

struct Point {
  double x, y;
};

class StraightCirclePatternsTest : public enemy_rig::EnemyFixture {
 protected:
  StraightCirclePatternsTest() : EnemyFixture(3) {}

  // The next two draws of the seeded generator, then the generator put back.
  static std::vector<int> PeekRandom(std::uint32_t seed, int firstMax, int secondMax) {
    det::SeedRandom(seed);
    std::vector<int> drawn = {GetRand(firstMax), GetRand(secondMax)};
    det::SeedRandom(seed);
    return drawn;
  }
};

TEST_F(StraightCirclePatternsTest, StraightLinesAddTheirStepEveryFrame) {
  struct Case {
    int pattern;
    float speed;
    Point after3;  // displacement after three steps
  };
  const Case cases[] = {
      {1, 1.5f, {0, 4.5}},         {1, -2, {0, -6}},  // a negative table speed goes up
      {2, 2.5f, {7.5, 0}},         {3, 2, {6, 0}},    // heading 0: to the right
      {4, 2, {4.242641, 4.242641}}, {5, 2, {4.242641, -4.242641}},
      {10, 1.5f, {4.5, 0}},  // table heading and speed until the first rebound
  };
  for (const Case& c : cases) {
    auto e = MakeEnemy({c.pattern, c.speed});
    for (int i = 0; i < 3; ++i) e->Move(0, 0);
    EXPECT_NEAR(e->GetX() - e->startX, c.after3.x, 1e-4) << c.pattern;
    EXPECT_NEAR(e->GetY() - e->startY, c.after3.y, 1e-4) << c.pattern;
  }
}

TEST_F(StraightCirclePatternsTest, RandomWalkerLeavesEachReboundOnAFreshHeadingAndSpeed) {
  auto e = MakeEnemy({10, 1.5f});
  const std::vector<int> drawn = PeekRandom(21, 10000, 40);
  e->bounced = 1;
  e->Move(0, 0);
  const double angle = drawn[0] / 10000.0 * 2 * kPi;
  const double speed = drawn[1] / 40.0 + 1;
  EXPECT_NEAR(e->angle, angle, 1e-5);
  EXPECT_NEAR(e->GetSpeed(), speed, 1e-6);
  EXPECT_NEAR(e->GetX() - e->startX, std::cos(angle) * speed, 1e-4);
  EXPECT_NEAR(e->GetY() - e->startY, std::sin(angle) * speed, 1e-4);
}

// Headings: lowest angle + r / 10000 x span, walked at the magnitude of the speed.
TEST_F(StraightCirclePatternsTest, BoxWalkersDrawTheirHeadingOnceAndKeepIt) {
  struct Case {
    Row row;
    double lowest, span;
  };
  const Case cases[] = {
      {{1601, -2, 1500, 700, 44, 40, 60}, 0, 2 * kPi},
      {{1602, -2, 765, 520, 1, 20, 30}, 0, 2 * kPi},
      {{1611, 2, 500, 700, 44, 40, 60}, 4 * kPi / 3, kPi / 3},
      {{1612, 2, 500, 700, 44, 40, 60}, kPi / 3, kPi / 3},
  };
  for (const Case& c : cases) {
    auto e = MakeEnemy(c.row);
    const int r = PeekRandom(5, 10000, 10000)[0];
    for (int i = 0; i < 3; ++i) e->Move(0, 0);
    const double angle = c.lowest + r / 10000.0 * c.span;
    EXPECT_NEAR(e->angle, angle, 1e-5) << c.row.pattern;
    EXPECT_NEAR(e->GetX() - e->startX, 6 * std::cos(angle), 1e-4) << c.row.pattern;
    EXPECT_NEAR(e->GetY() - e->startY, 6 * std::sin(angle), 1e-4) << c.row.pattern;
  }
}

// Each walker is set heading out of its zone, 5 pixels from its edge, at speed 2:
// the fourth step finds its centre outside and starts again from the start; all
// but 1601 then draw a new heading (lowest + r / 10000 x span) in the fifth.
TEST_F(StraightCirclePatternsTest, BoxWalkersLeavingTheirZoneStartAgain) {
  struct Case {
    Row row;
    float heading;
    bool keepsHeading;
    double lowest, span;
  };
  const float pi = 3.1415925f;
  const Case cases[] = {
      {{1601, 2, 1735, 700, 44, 40, 60}, 0, true, 0, 0},
      {{1602, 2, 925, 520, 1, 20, 30}, 0, false, 0, 2 * kPi},
      {{1611, 2, 500, 285, 44, 40, 60}, 3 * pi / 2, false, 4 * kPi / 3, kPi / 3},
      {{1612, 2, 500, 1205, 44, 40, 60}, pi / 2, false, kPi / 3, kPi / 3},
  };
  for (const Case& c : cases) {
    auto e = MakeEnemy(c.row);
    e->counter = 1;  // heading already drawn
    e->angle = c.heading;
    for (int i = 0; i < 4; ++i) e->Move(0, 0);
    EXPECT_NEAR(e->GetX() - e->startX, 2 * std::cos(c.heading), 1e-4) << c.row.pattern;
    EXPECT_NEAR(e->GetY() - e->startY, 2 * std::sin(c.heading), 1e-4) << c.row.pattern;
    const int r = PeekRandom(9, 10000, 10000)[0];
    e->Move(0, 0);
    const double heading = c.keepsHeading ? c.heading : c.lowest + r / 10000.0 * c.span;
    EXPECT_NEAR(e->angle, heading, 1e-5) << c.row.pattern;
  }
}

TEST_F(StraightCirclePatternsTest, BoxWalkersMirrorTheirHeadingAfterARebound) {
  struct Case {
    Row row;
    float before;
    double after;
  };
  const Case cases[] = {
      {{1602, 2, 765, 635, 1, 20, 30}, 1.0f, 2 * kPi - 1.0},   // nearer the bottom wall
      {{1602, 2, 605, 520, 1, 20, 30}, 4.0f, 3 * kPi - 4.0},   // nearer the left wall
      {{1602, 2, 605, 520, 1, 20, 30}, 2.0f, kPi - 2.0},
      {{1601, 2, 1500, 1265, 44, 40, 60}, 2.5f, 2 * kPi - 2.5},
      {{1611, 2, 500, 700, 44, 40, 60}, 4.5f, 3 * kPi - 4.5},
      {{1612, 2, 500, 700, 44, 40, 60}, 1.3f, kPi - 1.3},
  };
  for (const Case& c : cases) {
    auto e = MakeEnemy(c.row);
    e->counter = 1;
    e->angle = c.before;
    e->bounced = 1;
    e->Move(0, 0);
    EXPECT_NEAR(e->angle, c.after, 1e-5) << c.row.pattern << " " << c.before;
  }
}

TEST_F(StraightCirclePatternsTest, CirclesAndEllipsesRunAboutTheirStart) {
  struct Case {
    int pattern;
    float speed;
    std::vector<Point> offsets;  // from the start, after steps 1, 2, 3
  };
  const Case cases[] = {
      {100, 1, {{30, 0}, {29.933358, 1.998519}, {29.733728, 3.988159}}},
      {1236, 1.5f, {{-106.066017, -106.066017}, {-94.947196, -116.125062}, {-82.879694, -125.023823}}},
      {131, 1, {{51.961524, 30}, {49.847578, 33.394894}, {47.512169, 36.641422}}},
      {420, 2, {{-90, 0}, {-89.201184, -3.988159}, {-86.818918, -7.905522}}},
      {290, 1, {{90, 0}, {89.800074, 2.997778}, {89.201184, 5.982238}}},
      {311, 7.5f, {{30, 0}, {26.327477, 28.765532}, {16.209069, 50.488259}}},
  };
  for (const Case& c : cases) {
    auto e = MakeEnemy({c.pattern, c.speed, 600, 500});
    for (std::size_t i = 0; i < c.offsets.size(); ++i) {
      e->Move(0, 0);
      EXPECT_NEAR(e->GetX() - 590, c.offsets[i].x, 1e-3) << c.pattern << " step " << i + 1;
      EXPECT_NEAR(e->GetY() - 490, c.offsets[i].y, 1e-3) << c.pattern << " step " << i + 1;
    }
  }
}

// At speed 0 a circle stands at its phase: start + R (cos phase, sin phase).
TEST_F(StraightCirclePatternsTest, CircleGroupsHaveTheirRadiusAndPhase) {
  struct Case {
    int pattern;
    Point offset;
  };
  const Case cases[] = {
      {101, {-30, 0}},       {108, {3, 0}},
      {125, {570, 0}},       {144, {42.426407, -42.426407}},
      {175, {38.971143, -22.5}}, {183, {15, 25.980762}},
      {1218, {63.639610, -63.639610}}, {1262, {169.705627, 169.705627}},
      {1274, {-205.060967, 205.060967}}, {1295, {-290, 0}},
  };
  for (const Case& c : cases) {
    auto e = MakeEnemy({c.pattern, 0, 600, 500, 2, 40, 60});  // a field wide enough for R 570
    e->Move(0, 0);
    e->Move(0, 0);
    EXPECT_NEAR(e->GetX() - 590, c.offset.x, 1e-3) << c.pattern;
    EXPECT_NEAR(e->GetY() - 490, c.offset.y, 1e-3) << c.pattern;
  }
}

TEST_F(StraightCirclePatternsTest, BlinkingCirclesHideInTheirWindowOfTheCycle) {
  struct Case {
    int pattern;
    int counter;  // after the step
    int visible;
  };
  const Case cases[] = {
      {1281, 1, 0},    {1281, 234, 0},  {1281, 235, 1},  {1281, 1884, 1}, {1281, 1885, 0},
      {1282, 825, 1},  {1282, 826, 0},  {1282, 1060, 0}, {1282, 1061, 1},
      {1293, 1, 0},    {1293, 235, 0},  {1293, 236, 1},
      {1294, 1, 0},    {1294, 117, 0},  {1294, 118, 1},  {1294, 1767, 1}, {1294, 1768, 0},
      {1294, 1885, 0}, {1298, 1295, 1}, {1298, 1296, 0}, {1298, 1531, 1},
  };
  for (const Case& c : cases) {
    auto e = MakeEnemy({c.pattern, 1, 600, 500, 2, 40, 60});
    e->counter = c.counter - 1;
    e->Move(0, 0);
    EXPECT_EQ(e->IsVisible(), c.visible) << c.pattern << " at " << c.counter;
    EXPECT_EQ(e->counter, c.counter == 1885 ? 0 : c.counter) << c.pattern;
  }
}

}  // namespace

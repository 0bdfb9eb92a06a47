// Every number of the pattern catalogue does something from a sensible start
// (moves, or changes its visibility, dimming or size), and numbers outside it
// leave the enemy where it is.
#include <gtest/gtest.h>

#include "EnemyRig.h"
#include "enemies/PatternCatalogue.h"

using enemy_rig::MotionPatterns;
using enemy_rig::Rig;
using enemy_rig::PatternRow;

namespace {

struct Look {
  float x, y;
  int visible, dimmed, size;
  bool operator==(const Look&) const = default;
};

Look LookOf(Enemy& e) { return {e.GetX(), e.GetY(), e.IsVisible(), e.IsDimmed(), e.GetSize()}; }

// A start from which the pattern has room and reason to act.
PatternRow SensibleStart(int pattern) {
  PatternRow s;
  s.pattern = pattern;
  s.legs = {30, 0, 0, 30, -30, 0, 0, -30, 0, 0};
  if (pattern == 230) {  // the chaser runs only on its stage, from the foot of its route
    s.stage = 46;
    s.centreX = 1010;
    s.centreY = 1260;
  }
  if (pattern == 1500) {  // the guard needs the UFO inside its zone
    s.playerX = 1600;
    s.playerY = 700;
  }
  return s;
}

// Runs a few hundred steps, the stage clock a second further each step so the
// clock-driven patterns pass their moments; true when anything changed.
bool ActsWithinAFewHundredSteps(const PatternRow& s) {
  Rig rig(s);
  const Look first = LookOf(rig.enemy);
  for (int i = 0; i < 300; ++i) {
    rig.Step(1, 1000);
    if (!(LookOf(rig.enemy) == first)) return true;
  }
  return false;
}

}  // namespace

TEST_F(MotionPatterns, CatalogueNumbersAllAct) {
  const std::span<const int> numbers = CataloguePatterns();
  for (int pattern : numbers) {
    EXPECT_TRUE(IsCataloguePattern(pattern));
    EXPECT_TRUE(ActsWithinAFewHundredSteps(SensibleStart(pattern))) << "pattern " << pattern << " never acts";
  }
}

TEST_F(MotionPatterns, NumbersOutsideTheCatalogueStayPut) {
  for (int pattern : {0, 6, 130, 515, 622, 999, 1209, 1603, -5}) {
    EXPECT_FALSE(IsCataloguePattern(pattern)) << pattern;
    EXPECT_FALSE(ActsWithinAFewHundredSteps(SensibleStart(pattern))) << "pattern " << pattern << " acts";
  }
}

TEST_F(MotionPatterns, WildStageRowNumbersSendTheEnemyBackToItsStart) {
  // Speeds and scales no stage uses throw the enemy out of the field; it comes back whole.
  struct Case {
    int pattern;
    float speed;
    float scale;
  };
  const Case cases[] = {{850, 1e30f, 1}, {200, 1e30f, 1}, {800, 0, 1e30f}, {610, 1e30f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pattern);
    PatternRow s = SensibleStart(c.pattern);
    s.speed = c.speed;
    s.scale = c.scale;
    Rig rig(s);
    rig.Step(3);
    EXPECT_EQ(rig.DX(), 0);
    EXPECT_EQ(rig.DY(), 0);
  }
}

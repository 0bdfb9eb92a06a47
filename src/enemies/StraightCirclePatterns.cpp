// Enemies that travel straight lines (fixed or random headings) or run round
// circles and ellipses about their start point.
#include <cmath>

#include "enemies/Enemy.h"
#include "enemies/PatternHelpers.h"
#include "platform/Platform.h"
#include "platform/Trigonometry.h"

namespace {

// A phase as a fraction of a half turn: num / den x pi.
struct Phase {
  int num;
  int den;
};

// How the members of a circle group get their phase.
enum class PhaseRule {
  Fixed,    // every member: `phase`
  Twelfth,  // member k (1..15): kGroupPhases[k - 1]
  Eighth,   // member k (0..7): k x pi/4
};

// Patterns first to last, both included, share one radius; a pattern's distance from first is its
// member number k. The phase column is read only under the Fixed rule, so the other rows leave it
// empty.
struct CircleGroup {
  int first;
  int last;
  float radius;
  PhaseRule rule;
  Phase phase;
};

// Together these are the multiples of 30 and of 45 degrees around the circle, without 0. Pattern
// 133 has k = 3, so it takes the third entry, {1, 3}, which is 60 degrees.
constexpr Phase kGroupPhases[15] = {{1, 6}, {1, 4}, {1, 3}, {1, 2}, {2, 3}, {3, 4}, {5, 6}, {1, 1},
                                    {7, 6}, {5, 4}, {4, 3}, {3, 2}, {5, 3}, {7, 4}, {11, 6}};

constexpr CircleGroup kCircles[] = {
    {100, 100, 30, PhaseRule::Fixed, {0, 1}},    {101, 101, 30, PhaseRule::Fixed, {1, 1}},
    {105, 105, 15, PhaseRule::Fixed, {0, 1}},    {108, 108, 3, PhaseRule::Fixed, {0, 1}},
    {110, 110, 60, PhaseRule::Fixed, {0, 1}},    {115, 115, 45, PhaseRule::Fixed, {0, 1}},
    {120, 120, 420, PhaseRule::Fixed, {0, 1}},   {121, 121, 450, PhaseRule::Fixed, {0, 1}},
    {122, 122, 480, PhaseRule::Fixed, {0, 1}},   {123, 123, 510, PhaseRule::Fixed, {0, 1}},
    {124, 124, 540, PhaseRule::Fixed, {0, 1}},   {125, 125, 570, PhaseRule::Fixed, {0, 1}},
    {130, 145, 60, PhaseRule::Twelfth, {}},      {160, 175, 45, PhaseRule::Twelfth, {}},
    {180, 195, 30, PhaseRule::Twelfth, {}},      {1201, 1208, 60, PhaseRule::Eighth, {}},
    {1211, 1218, 90, PhaseRule::Eighth, {}},     {1221, 1228, 120, PhaseRule::Eighth, {}},
    {1231, 1238, 150, PhaseRule::Eighth, {}},    {1241, 1248, 180, PhaseRule::Eighth, {}},
    {1251, 1258, 210, PhaseRule::Eighth, {}},    {1261, 1268, 240, PhaseRule::Eighth, {}},
    {1271, 1278, 290, PhaseRule::Eighth, {}},    {1281, 1288, 290, PhaseRule::Eighth, {}},
    {1291, 1298, 290, PhaseRule::Eighth, {}},
};

// The blinking circles hide for kHiddenSteps of every kCircleBlinkCycle steps,
// from `hiddenFrom` on (wrapping round the cycle).
constexpr int kCircleBlinkCycle = 1885;
constexpr int kHiddenSteps = 235;

struct BlinkWindow {
  int pattern;
  int hiddenFrom;
};

// Within each group of eight the starts lie 118 steps apart round the cycle, about half of a
// hidden stretch, so neighbouring members' hidden stretches overlap. A start near the end wraps:
// 1294 hides from 1768 to 1884 and then from 0 to 117.
constexpr BlinkWindow kBlinkWindows[] = {
    {1281, 0},    {1282, 826},  {1283, 708},  {1284, 590},  {1285, 472},  {1286, 354},
    {1287, 236},  {1288, 118},  {1291, 1178}, {1292, 119},  {1293, 1},    {1294, 1768},
    {1295, 1650}, {1296, 1532}, {1297, 1414}, {1298, 1296},
};

struct Ellipse {
  int pattern;
  float across;  // half axis on x
  float down;    // half axis on y
  Phase phase;
  bool doubleTrig;  // cos and sin of the double angle, not of its float rounding
};

constexpr Ellipse kEllipses[] = {
    {290, 90, 45, {0, 1}, true},   {300, 15, 30, {0, 1}, false}, {301, 30, 15, {0, 1}, false},
    {310, 60, 30, {0, 1}, false},  {311, 30, 60, {0, 1}, false}, {320, 90, 30, {0, 1}, false},
    {321, 30, 90, {0, 1}, false},  {410, 60, 30, {1, 1}, false}, {411, 30, 60, {1, 1}, false},
    {420, 90, 30, {1, 1}, false},  {421, 30, 90, {1, 1}, false}, {430, 30, 15, {0, 1}, false},
    {435, 15, 30, {0, 1}, false},
};

// A random-heading pattern's box (1601, 1602) or band of heights (1611, 1612).
struct HeadingZone {
  int pattern;
  float left, right, top, bottom;
  bool keepsHeading;  // back at the start it travels the same line again
};

// The huge left and right limits of 1611 and 1612 leave x unbounded, so only the height can send
// those two back to their start.
constexpr HeadingZone kHeadingZones[] = {
    {1601, 1230, 1740, 220, 1270, true},
    {1602, 600, 930, 400, 640, false},
    {1611, -1e30f, 1e30f, 280, 1210, false},
    {1612, -1e30f, 1e30f, 280, 1210, false},
};

// Gives the group whose range holds the pattern, or null. The pointer leads into kCircles itself,
// since the caller subtracts the table's start from it to get the row number.
const CircleGroup* FindCircle(int pattern) {
  for (const CircleGroup& group : kCircles) {
    if (pattern < group.first || pattern > group.last) continue;
    // The twelfth groups skip their phase 0 member (130, 160, 180).
    if (group.rule == PhaseRule::Twelfth && pattern == group.first) return nullptr;
    return &group;
  }
  return nullptr;
}

using patterns::IndexFor;

// These numbers must stay in step with the cases of Straight: StraightStep drops its result, so a
// number accepted here without a case there would simply not move.
bool IsStraight(int pattern) { return (pattern >= 1 && pattern <= 5) || pattern == 10; }

}  // namespace

// The steps of this family; a friend so that it can move the enemy.
struct StraightCircleSteps {
  static bool Straight(Enemy& e);
  static void RandomHeading(Enemy& e, const HeadingZone& zone);
  static void ReflectHeading(Enemy& e, const HeadingZone& zone, float cx, float cy);
  static double CirclePhase(const Enemy& e, const CircleGroup& group);
  static void Circle(Enemy& e, const CircleGroup& group, double phase);
  static void Blink(Enemy& e, const BlinkWindow& window);
  static void OnEllipse(Enemy& e, const Ellipse& ellipse, double phase);
  static double Angle(const Enemy& e, double phase);
  static double PhaseOf(const Enemy& e, Phase phase);
  // The steps of each table, on their rows.
  static void StraightStep(Enemy& e, int, int) { Straight(e); }
  static void HeadingStep(Enemy& e, int, int) { RandomHeading(e, kHeadingZones[e.steps.row]); }
  static void CircleStep(Enemy& e, int, int) {
    // The phase was worked out during the lookup; only the clock and the speed change the angle
    // from step to step.
    Circle(e, kCircles[e.steps.row], e.steps.phase);
    if (e.steps.extra >= 0) Blink(e, kBlinkWindows[e.steps.extra]);
  }
  static void EllipseStep(Enemy& e, int, int) { OnEllipse(e, kEllipses[e.steps.row], e.steps.phase); }
};

// theta = speed x clock / 15 + phase, in double precision.
double StraightCircleSteps::Angle(const Enemy& e, double phase) {
  // The cast comes first so that the whole product is in double. At speed 1 and phase 0, clock 15
  // gives 1 radian, and a full turn takes about 94.2 clock units; a negative speed runs the other
  // way round.
  return static_cast<double>(e.speed) * e.clock / 15.0 + phase;
}

double StraightCircleSteps::PhaseOf(const Enemy& e, Phase phase) {
  // Multiplying in double before dividing keeps the fraction: {7, 6} gives 7 x pi / 6, or 210
  // degrees, where num / den in integers would give 1.
  return static_cast<double>(e.pi) * phase.num / phase.den;
}

bool StraightCircleSteps::Straight(Enemy& e) {
  const double quarter = e.pi / 4;
  switch (e.pattern) {
    case 1:
      e.y += e.speed;
      return true;
    case 2:
      e.x += e.speed;
      return true;
    case 10:
      // After every rebound: a fresh heading and a speed of 1 to 2.
      if (e.bounced == 1) {
        // A draw of 2500 gives a quarter turn. The old angle and the old speed, with its sign, are
        // both replaced, so the new path owes nothing to the side that was hit.
        e.angle = static_cast<float>(GetRand(10000)) / 10000 * 2 * e.pi;
        e.speed = static_cast<float>(GetRand(40)) / 40 + 1;
      }
      // Pattern 10 moves exactly like 3 on every step; until its first rebound it uses the angle
      // and speed it already has.
      [[fallthrough]];
    case 3:
      e.x += platform::Cos(e.angle) * e.speed;
      e.y += platform::Sin(e.angle) * e.speed;
      return true;
    case 4:
      e.x = static_cast<float>(e.x + platform::Cos(quarter) * e.speed);
      e.y = static_cast<float>(e.y + platform::Sin(quarter) * e.speed);
      return true;
    case 5:
      e.x = static_cast<float>(e.x + platform::Cos(-quarter) * e.speed);
      e.y = static_cast<float>(e.y + platform::Sin(-quarter) * e.speed);
      return true;
    default:
      return false;
  }
}

void StraightCircleSteps::RandomHeading(Enemy& e, const HeadingZone& zone) {
  // A counter of 0 means that a heading is due. The increment below stops further draws until a
  // return to the start sets it back to 0.
  if (e.counter == 0) {
    const float r = static_cast<float>(GetRand(10000)) / 10000;
    if (zone.pattern == 1611) {
      // The draw spans 240 to 300 degrees, and 270 is straight up because y grows downward.
      e.angle = r * e.pi / 3 + 4 * e.pi / 3;  // up, within 30 degrees
    } else if (zone.pattern == 1612) {
      e.angle = r * e.pi / 3 + e.pi / 3;  // down, within 30 degrees
    } else {
      e.angle = r * 2 * e.pi;
    }
  }
  e.counter += 1;
  const int half = e.size / 2;
  const float cx = e.x + half;
  const float cy = e.y + half;
  // A rebound comes before the zone test, so a ball reflected in this step is not also sent back
  // to its start.
  if (e.bounced == 1) {
    ReflectHeading(e, zone, cx, cy);
  } else if (cx < zone.left || cx > zone.right || cy < zone.top || cy > zone.bottom) {
    // The step below still follows from here with the present heading; where the counter is
    // cleared, the new heading is drawn on the next call.
    e.x = e.startX;
    e.y = e.startY;
    if (!zone.keepsHeading) e.counter = 0;
  }
  // The heading alone carries the direction, so a negative speed must not turn the ball back
  // against its reflected angle.
  const float s = std::fabs(e.speed);
  e.x += platform::Cos(e.angle) * s;
  e.y += platform::Sin(e.angle) * s;
}

// Mirrors the heading off the wall of the box nearest to the centre.
void StraightCircleSteps::ReflectHeading(Enemy& e, const HeadingZone& zone, float cx, float cy) {
  const float pi = e.pi;
  if (zone.pattern == 1611) {
    // This flips the horizontal part and keeps the vertical one, so the ball still rises: 250
    // degrees becomes 290, inside the range of the first draw. The line for 1612 does the same for
    // falling balls, 70 becoming 110.
    e.angle = 3 * pi - e.angle;
    return;
  }
  if (zone.pattern == 1612) {
    e.angle = pi - e.angle;
    return;
  }
  // The smaller distance picks the wall, even when it is negative because the centre is already
  // past it. For 1602 with its centre at (620, 500), toSide is 20 and toEnd is 100, so a side wall
  // is taken; a tie goes to top or bottom.
  const float toSide = std::fmin(cx - zone.left, zone.right - cx);
  const float toEnd = std::fmin(cy - zone.top, zone.bottom - cy);
  if (toEnd <= toSide) {
    e.angle = 2 * pi - e.angle;
  } else {
    // The two forms differ by a full turn and keep the angle between 0 and 2 pi: 30 degrees
    // becomes 150, and 200 becomes 340.
    e.angle = e.angle < pi ? pi - e.angle : 3 * pi - e.angle;
  }
}

double StraightCircleSteps::CirclePhase(const Enemy& e, const CircleGroup& group) {
  const int k = e.pattern - group.first;
  switch (group.rule) {
    case PhaseRule::Fixed: return PhaseOf(e, group.phase);
    // k is at least 1 here because FindCircle refuses the first number of these groups; a k of 0
    // would read before the table.
    case PhaseRule::Twelfth: return PhaseOf(e, kGroupPhases[k - 1]);
    case PhaseRule::Eighth: return PhaseOf(e, Phase{k, 4});
  }
  return 0;
}

void StraightCircleSteps::Circle(Enemy& e, const CircleGroup& group, double phase) {
  const float theta = static_cast<float>(Angle(e, phase));
  // The position is reckoned afresh from the start point each time, so rounding errors do not pile
  // up over many turns.
  e.x = e.startX + group.radius * platform::Cos(theta);
  e.y = e.startY + group.radius * platform::Sin(theta);
}

void StraightCircleSteps::Blink(Enemy& e, const BlinkWindow& window) {
  e.counter += 1;
  const int m = e.counter % kCircleBlinkCycle;
  // Adding the cycle keeps the left side of % from going negative. For 1294 at m = 100 this gives
  // 217, still hidden; at m = 118 it gives 235, shown again.
  const int intoWindow = (m - window.hiddenFrom + kCircleBlinkCycle) % kCircleBlinkCycle;
  e.visible = intoWindow < kHiddenSteps ? 0 : 1;
  // At 1885 m is already 0, so clearing the counter keeps it small without shifting the blink.
  if (e.counter >= kCircleBlinkCycle) e.counter = 0;
}

void StraightCircleSteps::OnEllipse(Enemy& e, const Ellipse& ellipse, double phase) {
  const double theta = Angle(e, phase);
  if (ellipse.doubleTrig) {
    e.x = static_cast<float>(e.startX + ellipse.across * platform::Cos(theta));
    e.y = static_cast<float>(e.startY + ellipse.down * platform::Sin(theta));
  } else {
    // The angle is rounded to float before cos and sin, as on the circles; the doubleTrig row
    // skips this rounding.
    const float rounded = static_cast<float>(theta);
    e.x = e.startX + ellipse.across * platform::Cos(rounded);
    e.y = e.startY + ellipse.down * platform::Sin(rounded);
  }
}

bool Enemy::MoveStraightOrCircle(int startTime, int now) {
  // The tables share no pattern number, so the order of these tests does not affect which one
  // matches. A number found in none of them leaves the step unset.
  const StepRows& rows = StepsFor([this](StepRows& found) {
    if (IsStraight(found.pattern)) {
      found.step = StraightCircleSteps::StraightStep;
    } else if (const int zone = IndexFor(kHeadingZones, found.pattern); zone >= 0) {
      found.row = zone;
      found.step = StraightCircleSteps::HeadingStep;
    } else if (const CircleGroup* group = FindCircle(found.pattern)) {
      found.row = static_cast<int>(group - kCircles);
      // This is -1 for circles that do not blink, which CircleStep reads as leaving the visibility
      // alone.
      found.extra = IndexFor(kBlinkWindows, found.pattern);
      found.phase = StraightCircleSteps::CirclePhase(*this, *group);
      found.step = StraightCircleSteps::CircleStep;
    } else if (const int ellipse = IndexFor(kEllipses, found.pattern); ellipse >= 0) {
      found.row = ellipse;
      found.phase = StraightCircleSteps::PhaseOf(*this, kEllipses[ellipse].phase);
      found.step = StraightCircleSteps::EllipseStep;
    }
  });
  return RunStep(rows, startTime, now);
}

// Enemies that trace closed curves, travelling waves and spirals, and the hop,
// shake-and-drop and guard patterns.
#include <cmath>

#include "enemies/Enemy.h"
#include "enemies/PatternHelpers.h"
#include "objects/Player.h"
#include "platform/Trigonometry.h"

namespace {

struct Offset {
  float x, y;
};

// ---- closed curves around the start point: offset from the angle

struct Curve;
using Shape = Offset (*)(float theta, const Curve& curve);

// A group of `count` patterns first, first + stride, ...; member i runs at the phase
// i × phaseStep × π. The angle is speed × clock / divisor + phase.
struct Curve {
  int first;
  int count;
  int stride;
  double phaseStep;
  double divisor;
  Shape shape;
  float a;  // main radius
  float b;  // epicycloid: radius of the small term
  float k;  // epicycloid: multiple of the angle in the small term
};

// Upright figure-eight through the centre.
Offset Lemniscate(float t, const Curve& c) {
  const float s = platform::Sin(t);
  const float d = s * s + 1.0f;
  return {c.a * platform::Cos(t) * s / d, c.a * platform::Cos(t) / d};
}

// Cardioid with its cusp at the centre and its body to the right.
Offset CardioidRight(float t, const Curve& c) {
  const float r = c.a * (1.0f + platform::Cos(t));
  return {r * platform::Cos(t), r * platform::Sin(t)};
}

// Cardioid with its cusp at the centre and its body below.
Offset CardioidDown(float t, const Curve& c) {
  const float r = c.a * (1.0f + platform::Cos(t));
  return {r * platform::Sin(t), r * platform::Cos(t)};
}

Offset Epicycloid(float t, const Curve& c) {
  return {c.a * platform::Cos(t) - c.b * platform::Cos(c.k * t), c.a * platform::Sin(t) - c.b * platform::Sin(c.k * t)};
}

// Four-leaved rose.
Offset Rose(float t, const Curve& c) {
  const float r = c.a * platform::Sin(2.0f * t);
  return {r * platform::Cos(t), r * platform::Sin(t)};
}

constexpr Curve kCurves[] = {
    {500, 2, 10, 1.0, 15, Lemniscate, 70, 0, 0},   // 500, 510
    {520, 4, 5, 0.5, 30, CardioidRight, 40, 0, 0},  // 520, 525, 530, 535
    {540, 2, 5, 1.0, 30, CardioidDown, 25, 0, 0},   // 540, 545
    {550, 5, 1, 0.4, 60, Epicycloid, 84, 14, 6},    // five-pointed stars
    {555, 5, 1, 0.4, 60, Epicycloid, 48, 8, 6},
    {560, 5, 1, 0.4, 60, Epicycloid, 120, 20, 6},
    {570, 2, 5, 1.0, 60, Epicycloid, 30, 6, 5},     // four-pointed star
    {580, 2, 5, 1.0, 30, Rose, 30, 0, 0},
};

// ---- travelling waves 610..621: period divisor P and swing A

constexpr int kFirstWave = 610;
constexpr double kWaveTilt = 0.588;
constexpr float kWaveP[] = {180, 220, 260, 300, 330, 370, 370, 330, 300, 260, 220, 180};
constexpr float kWaveA[] = {-60, -60, -60, -60, -58, -50, 50, 58, 60, 60, 60, 60};
constexpr int kWaveCount = static_cast<int>(sizeof kWaveP / sizeof kWaveP[0]);

// ---- shake and drop: wait until t1, shake until t2, then fall by clock² / d

struct ShakeDrop {
  int pattern;
  int t1, t2;
  double d;
};
constexpr ShakeDrop kShakeDrops[] = {{1100, 50, 100, 2000}, {1105, 70, 120, 1500}};

// ---- the guard's zone: it follows the UFO only while the UFO is inside
constexpr float kGuardLeft = 1530, kGuardRight = 1800, kGuardTop = 655, kGuardBottom = 850;
constexpr float kGuardDeadBand = 4;

// The row of kCurves holding `pattern`, and the member's place in it; -1 for none.
int CurveRowOf(int pattern, int* member) {
  for (const Curve& c : kCurves) {
    const int i = (pattern - c.first) / c.stride;
    if (pattern < c.first || i >= c.count || (pattern - c.first) % c.stride != 0) continue;
    *member = i;
    return static_cast<int>(&c - kCurves);
  }
  return -1;
}

}  // namespace

struct CurveSteps {
  static double Angle(const Enemy& e, double divisor, double phase) {
    return static_cast<double>(e.speed) * e.clock / divisor + phase;
  }

  // Member i of a curve's group runs at the phase i x phaseStep x pi.
  static double CurvePhase(const Enemy& e, const Curve& c, int i) { return i * c.phaseStep * e.pi; }

  static void TraceCurve(Enemy& e, const Curve& c, double phase) {
    const float theta = static_cast<float>(Angle(e, c.divisor, phase));
    const Offset o = c.shape(theta, c);
    e.x = e.startX + o.x;
    e.y = e.startY + o.y;
  }

  // The steps of each kind, on their rows.
  static void CurveStep(Enemy& e, int, int) { TraceCurve(e, kCurves[e.steps.row], e.steps.phase); }
  static void WaveStep(Enemy& e, int, int) { Wave(e); }
  static void SpiralStep(Enemy& e, int, int) { Spiral(e); }
  static void ShakeDropStep(Enemy& e, int, int) { ShakeAndDrop(e, kShakeDrops[e.steps.row]); }
  static void WavyFallStep(Enemy& e, int, int) { WavyFall(e); }
  static void HopStep(Enemy& e, int, int) { Hop(e); }
  static void GuardStep(Enemy& e, int, int) { Guard(e); }

  // Which step moves the pattern, with its row and phase.
  static void Find(const Enemy& e, Enemy::StepRows& found) {
    const int pattern = found.pattern;
    int member = 0;
    if (const int row = CurveRowOf(pattern, &member); row >= 0) {
      found.row = row;
      found.phase = CurvePhase(e, kCurves[row], member);
      found.step = CurveStep;
    } else if (pattern >= kFirstWave && pattern < kFirstWave + kWaveCount) {
      found.step = WaveStep;
    } else if (pattern >= 661 && pattern <= 665) {
      found.step = SpiralStep;
    } else if (const int drop = patterns::IndexFor(kShakeDrops, pattern); drop >= 0) {
      found.row = drop;
      found.step = ShakeDropStep;
    } else {
      found.step = pattern == 600 ? WavyFallStep : pattern == 1000 ? HopStep : pattern == 1500 ? GuardStep : nullptr;
    }
  }

  static void WavyFall(Enemy& e) {
    e.x = e.startX + 20.0f * platform::Cos(static_cast<float>(e.clock * static_cast<double>(e.speed) / 20.0));
    e.y += e.speed;
  }

  // Runs along a tilted line through the start (distance in legDoneX) and swings across it (legDoneY).
  static void Wave(Enemy& e) {
    const int i = e.pattern - kFirstWave;
    e.legDoneX += e.speed;
    const float phase = static_cast<float>(e.clock * static_cast<double>(e.speed) / kWaveP[i]);
    e.legDoneY = kWaveA[i] * platform::Sin(phase);
    const double c = platform::Cos(kWaveTilt);
    const double s = platform::Sin(kWaveTilt);
    e.x = static_cast<float>(e.startX + c * e.legDoneX - s * e.legDoneY);
    e.y = static_cast<float>(e.startY + s * e.legDoneX + c * e.legDoneY);
  }

  // Spirals out from the start, displaced toward the nearest black hole.
  static void Spiral(Enemy& e) {
    e.ComputePull();
    double theta = 0;
    double r = 0;
    if (e.pattern == 661) {
      theta = Angle(e, 30, 0);
      r = static_cast<double>(e.speed) * 10 * e.clock / 30;
    } else {
      theta = Angle(e, 30, (e.pattern - 661) * 2 * static_cast<double>(e.pi) / 5);
      r = 6 * theta;
    }
    const float t = static_cast<float>(theta);
    e.x = static_cast<float>(e.startX + r * platform::Cos(t) + e.pullX);
    e.y = static_cast<float>(e.startY + r * platform::Sin(t) + e.pullY);
  }

  static void Hop(Enemy& e) {
    const double c = e.clock;
    e.y = static_cast<float>(e.y + e.speed * c / 30 - c * c / 1800);
  }

  static void ShakeAndDrop(Enemy& e, const ShakeDrop& p) {
    if (e.counter >= p.t2) {
      const double c = e.clock;
      e.y = static_cast<float>(e.y + c * c / p.d);
    } else if (e.counter >= p.t1) {
      e.x += e.counter % 10 < 5 ? 1.0f : -1.0f;
    }
    e.counter += 1;
  }

  // Follows the UFO's x while the UFO is inside the guarded zone.
  static void Guard(Enemy& e) {
    e.speed = std::fabs(e.speed);
    if (e.player == nullptr) return;
    const float px = e.player->GetX();
    const float py = e.player->GetY();
    const bool inZone = px >= kGuardLeft && px + e.player->GetSize() <= kGuardRight && py >= kGuardTop && py <= kGuardBottom;
    if (!inZone) return;
    if (px > e.x + kGuardDeadBand) {
      e.x += e.speed;
    } else if (px < e.x - kGuardDeadBand) {
      e.x -= e.speed;
    }
  }
};

bool Enemy::MoveCurve(int startTime, int now) {
  const StepRows& rows = StepsFor([this](StepRows& found) { CurveSteps::Find(*this, found); });
  return RunStep(rows, startTime, now);
}

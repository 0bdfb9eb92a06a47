// Enemies that blink, follow the stage clock, pulsate or shuttle.
#include <algorithm>
#include <climits>
#include <cmath>

#include "enemies/Enemy.h"
#include "enemies/PatternHelpers.h"
#include "platform/Trigonometry.h"

namespace {

// ---- frame-counter blinkers: shown while shownFrom <= counter mod n < shownTo;
// dimmed (drawn dark, harmless) while dimFrom <= m < shownFrom when dimFrom >= 0.
struct Blinker {
  int pattern;
  int n;
  int shownFrom;
  int shownTo;
  int reset;
  int dimFrom;
  int slipEvery;  // > 0: one frame is skipped at every multiple of this count
};
constexpr Blinker kBlinkers[] = {
    {700, 96, 48, INT_MAX, 9600, -1, 0},    {701, 96, 72, INT_MAX, 9600, -1, 0},
    {702, 60, 30, INT_MAX, 10000, -1, 0},   {710, 144, 48, 96, 14400, -1, 0},
    {715, 96, 90, INT_MAX, 9600, -1, 0},    {718, 118, 45, INT_MAX, 118000, -1, 590},
    {720, 380, 285, INT_MAX, 19000, 190, 0},
};

// ---- blinking movers: 190-frame blink, moving by (dirX, dirY) × speed each step
constexpr int kMoverCycle = 190;
constexpr int kMoverShownFrom = 95;
constexpr int kMoverReset = 19000;
struct Mover {
  int pattern;
  int dirX, dirY;  // 0 or 1; diagonal movers use the angle instead
  double quarterTurns;  // diagonal heading as a multiple of π/4 (1 or −1), 0 for axis movers
};
constexpr Mover kMovers[] = {{750, 0, 1, 0}, {755, 1, 0, 0}, {758, 0, 0, 1}, {759, 0, 0, -1}};

// ---- hidden by the stage clock: hidden while hideFrom <= elapsed < hideTo (ms)
struct ClockHidden {
  int pattern;
  int hideFrom, hideTo;
  bool moves;
};
constexpr ClockHidden kClockHidden[] = {
    {730, 21000, 37000, false}, {731, 15200, 19800, false}, {732, 201800, INT_MAX, false}, {735, 21000, 37000, true}};

// ---- pulsating balls
struct Pulse {
  int pattern;
  float step, maximum, minimum;
  int driftAxis;  // 0 none, 1 vertical, 2 horizontal
};
constexpr Pulse kPulses[] = {
    {800, 0.005f, 2.3f, 0.1f, 0}, {810, 0.01f, 2.0f, 0.1f, 0}, {820, 0.01f, 2.0f, 0.5f, 1}, {830, 0.01f, 2.0f, 0.5f, 2}};

// ---- shuttles: out L pixels and back, pausing at both ends; n frames per round, outward while c <= h
struct ShuttleRow {
  int pattern;
  bool vertical;
  float length;
  int n, h;
};
constexpr ShuttleRow kShuttles[] = {
    {950, false, 50, 190, 95}, {955, false, 36, 190, 95}, {957, false, 65, 150, 75}, {961, true, 36, 190, 95}};

using patterns::IndexFor;
using patterns::TruncOrFar;

// The tables a pattern of this family is found in.
enum Table { kBlinkerTable, kMoverTable, kClockHiddenTable, kPulseTable, kShuttleTable };

// b divided by a quotient of the clock that is first rounded to a 32-bit float.
float Scaled(float b, double numerator) { return b / static_cast<float>(numerator / 10000.0); }

// The stage clock's milliseconds, kept inside int range whatever the readings.
int Elapsed(int startTime, int now) {
  const long long e = static_cast<long long>(now) - startTime;
  return static_cast<int>(std::clamp<long long>(e, INT_MIN, INT_MAX));
}

}  // namespace

struct TimedSteps {
  static void Blink(Enemy& e, const Blinker& b) {
    e.counter += 1;
    const int m = e.counter % b.n;
    e.visible = m >= b.shownFrom && m < b.shownTo ? 1 : 0;
    if (b.dimFrom >= 0) e.dimmed = m >= b.dimFrom && m < b.shownFrom ? 1 : 0;
    if (e.counter >= b.reset) e.counter = 0;
    if (b.slipEvery > 0 && e.counter % b.slipEvery == 0) e.counter += 1;
  }

  static void BlinkAndMove(Enemy& e, const Mover& m) {
    e.counter += 1;
    e.visible = e.counter % kMoverCycle >= kMoverShownFrom ? 1 : 0;
    if (e.counter >= kMoverReset) e.counter = 0;
    if (m.quarterTurns != 0) {
      const double heading = m.quarterTurns * static_cast<double>(e.pi / 4);
      e.x = static_cast<float>(e.x + platform::Cos(heading) * e.speed);
      e.y = static_cast<float>(e.y + platform::Sin(heading) * e.speed);
    } else {
      e.x += m.dirX * e.speed;
      e.y += m.dirY * e.speed;
    }
  }

  static void HideByClock(Enemy& e, const ClockHidden& h, int elapsed) {
    e.visible = elapsed >= h.hideFrom && elapsed < h.hideTo ? 0 : 1;
    if (h.moves) e.x += e.speed;
  }

  // 910 and 935: halts and changes of pace at fixed moments of the stage, with a flicker before the fast part.
  static float ScheduledSpeed(float b, int elapsed) {
    if (elapsed >= 201600) return 0.0f;
    if (elapsed >= 196600) return Scaled(b, elapsed - 186600.0);
    if (elapsed >= 138000) return 3.0f;
    if (elapsed >= 25000) return b;
    if (elapsed >= 20000) return Scaled(b, 35000.0 - elapsed);
    if (elapsed >= 15000) return 0.0f;
    if (elapsed >= 10000) return Scaled(b, elapsed);
    return b;
  }

  static void Scheduled(Enemy& e, int elapsed) {
    if (e.pattern == 935) {
      if (elapsed >= 201800) {
        e.visible = 0;
      } else {
        e.visible = elapsed >= 19800 || elapsed < 15200 ? 1 : 0;
      }
    }
    const bool flickering = elapsed >= 135000 && elapsed <= 138000;
    e.dimmed = flickering && elapsed % 200 <= 100 ? 1 : 0;
    e.speed = ScheduledSpeed(e.baseSpeed, elapsed);
    e.x += e.speed;
  }

  static void HalfSpeedWhile(Enemy& e, int elapsed) {
    e.speed = elapsed >= 16000 && elapsed < 35000 ? e.baseSpeed * 0.5f : e.baseSpeed;
    e.x += e.speed;
  }

  // Grows and shrinks about a fixed centre; 820 and 830 also drift, backing off fast after a rebound.
  static void Pulsate(Enemy& e, const Pulse& p) {
    const bool backingOff = p.driftAxis != 0 && e.bounced == 1;
    if (!backingOff) {
      if (e.shrinking == 0) {
        e.scale += p.step;
        if (e.scale >= p.maximum) e.shrinking = 1;
      } else {
        e.scale -= p.step;
        if (e.scale <= p.minimum) e.shrinking = 0;
      }
    }
    const float grow = (e.scale - 1.0f) * 10.0f;
    e.x = e.startX - grow;
    e.y = e.startY - grow;
    e.size = TruncOrFar(e.scale * 20.0f);
    e.radius = e.size / 2;
    const float drift = backingOff ? 3.0f * e.speed : e.speed;
    if (p.driftAxis == 1) {
      e.driftY += drift;
      e.y = e.startY - grow + e.driftY;
    } else if (p.driftAxis == 2) {
      e.driftX += drift;
      e.x = e.startX - grow + e.driftX;
    }
  }

  // The steps of each table and of the scheduled patterns, on their rows.
  static void BlinkStep(Enemy& e, int, int) { Blink(e, kBlinkers[e.steps.row]); }
  static void MoverStep(Enemy& e, int, int) { BlinkAndMove(e, kMovers[e.steps.row]); }
  static void ClockHiddenStep(Enemy& e, int startTime, int now) {
    HideByClock(e, kClockHidden[e.steps.row], Elapsed(startTime, now));
  }
  static void PulseStep(Enemy& e, int, int) { Pulsate(e, kPulses[e.steps.row]); }
  static void ShuttleStep(Enemy& e, int, int) { RunShuttle(e, kShuttles[e.steps.row]); }
  static void HalfSpeedStep(Enemy& e, int startTime, int now) { HalfSpeedWhile(e, Elapsed(startTime, now)); }
  static void ScheduledStep(Enemy& e, int startTime, int now) { Scheduled(e, Elapsed(startTime, now)); }
  static constexpr Enemy::Step kTableSteps[] = {BlinkStep, MoverStep, ClockHiddenStep, PulseStep, ShuttleStep};

  static void RunShuttle(Enemy& e, const ShuttleRow& s) {
    float& a = s.vertical ? e.legDoneY : e.legDoneX;
    float& position = s.vertical ? e.y : e.x;
    const int c = e.counter % s.n;
    if (c <= s.h) {
      if (a < s.length) {
        a += e.speed;
        position += e.speed;
      } else {
        position -= a - s.length;
        a = s.length;
        e.counter += 1;
      }
    } else if (a > 0) {
      a -= e.speed;
      position -= e.speed;
    } else {
      position -= a;
      a = 0;
      e.counter += 1;
    }
  }
};

bool Enemy::MoveTimed(int startTime, int now) {
  const StepRows& rows = StepsFor([](StepRows& found) {
    const int indices[] = {IndexFor(kBlinkers, found.pattern), IndexFor(kMovers, found.pattern),
                           IndexFor(kClockHidden, found.pattern), IndexFor(kPulses, found.pattern),
                           IndexFor(kShuttles, found.pattern)};
    for (int table = kBlinkerTable; table <= kShuttleTable; ++table) {
      if (indices[table] < 0) continue;
      found.row = indices[table];
      found.step = TimedSteps::kTableSteps[table];
      return;
    }
    if (found.pattern == 900) found.step = TimedSteps::HalfSpeedStep;
    if (found.pattern == 910 || found.pattern == 935) found.step = TimedSteps::ScheduledStep;
  });
  return RunStep(rows, startTime, now);
}

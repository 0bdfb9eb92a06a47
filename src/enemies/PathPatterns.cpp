// Enemies that walk a closed path of straight legs: one shared walking step,
// and the patterns that set the speed or the visibility around it.
#include <cmath>

#include "enemies/Enemy.h"
#include "enemies/PatternHelpers.h"
#include "stage/StageRules.h"
#include "objects/Player.h"

namespace {

constexpr int kStageLegs = 5;
constexpr int kRouteLegs = 40;

// Where the chaser reappears when its route reaches one of these legs.
struct Teleport {
  int leg;
  float x, y;
};
constexpr Teleport kTeleports[] = {{13, 1025.0f, 495.0f}, {26, 455.0f, 1065.0f}, {31, 815.0f, 1155.0f}, {36, 425.0f, 705.0f}};

// Moments of the 30-second music cycle (ms) in which pattern 210 runs at full speed.
struct Window {
  int from, to;
};
constexpr Window kFullSpeedWindows[] = {{3000, 6600}, {10300, 15600}, {18960, 22000}, {28000, 30000}};

// The blinking walker (760) is shown in the second half of each 190-frame cycle.
constexpr int kWalkerBlinkCycle = 190;
constexpr int kWalkerShownFrom = 95;
constexpr int kWalkerBlinkReset = 19000;

// The speed triangle of 215: 800 frames from 1 up to 2 and back.
constexpr int kTriangleCycle = 800;
constexpr int kTriangleHalf = 400;

using patterns::TruncOrFar;

bool IsEmptyLeg(float dx, float dy) { return dx == 0.0f && dy == 0.0f; }

bool HasNonEmptyLeg(const float* legsX, const float* legsY, int n) {
  for (int i = 0; i < n; ++i) {
    if (!IsEmptyLeg(legsX[i], legsY[i])) return true;
  }
  return false;
}

// Moves `position` and `done` by `amount` in the direction of the leg component `d`.
void StepAlong(float d, double amount, float& position, float& done) {
  if (d > 0) {
    done = static_cast<float>(done + amount);
    position = static_cast<float>(position + amount);
  } else if (d < 0) {
    done = static_cast<float>(done - amount);
    position = static_cast<float>(position - amount);
  }
}

}  // namespace

struct PathSteps {
  // 210: full or half speed by the moment of the music cycle (the clock reading itself).
  static void SetMusicSpeed(Enemy& e, int now) {
    const int m = now % 30000;
    e.speed = 0.5f;
    for (const Window& w : kFullSpeedWindows) {
      if (m >= w.from && m < w.to) e.speed = 1.0f;
    }
  }

  // 215: a speed triangle between 1 and 2 over 800 frames.
  static void SetTriangleSpeed(Enemy& e) {
    e.counter += 1;
    const int c = e.counter % kTriangleCycle;
    e.speed = c <= kTriangleHalf ? static_cast<float>(c) / kTriangleHalf + 1.0f
                                 : 2.0f - static_cast<float>(c - kTriangleHalf) / kTriangleHalf;
  }

  // 760: shown in the second half of each blink cycle.
  static void Blink(Enemy& e) {
    e.counter += 1;
    e.visible = e.counter % kWalkerBlinkCycle >= kWalkerShownFrom ? 1 : 0;
    if (e.counter >= kWalkerBlinkReset) e.counter = 0;
  }

  // 850: hidden while its centre is near the UFO's centre on both axes.
  static void HideNearPlayer(Enemy& e) {
    if (e.player == nullptr) return;
    const float grow = (e.scale - 1.0f) * 10.0f;
    const int cx = TruncOrFar(e.x + 10.0f + grow);
    const int cy = TruncOrFar(e.y + 10.0f + grow);
    const float px = e.player->GetX() + 10.0f;
    const float py = e.player->GetY() + 10.0f;
    const bool near = px - 40 < cx && cx < px + 60 && py - 40 < cy && cy < py + 60;
    e.visible = near ? 0 : 1;
  }

  // 230 walks only on a stage with a rival, and only while the UFO is above the freeze line.
  static bool ChaserWalks(const Enemy& e) {
    const StageRules::Rival& rival = StageRules::For(e.stageNo).rival;
    if (rival.kind < 0) return false;
    return e.player == nullptr || e.player->GetY() < rival.freezeFromY;
  }

  static void ChaserEntersLeg(Enemy& e, int newLeg, bool wrapped) {
    for (const Teleport& t : kTeleports) {
      if (newLeg == t.leg) {
        e.x = t.x;
        e.y = t.y;
      }
    }
    if (wrapped) {
      e.speed = e.baseSpeed;
      e.x = e.startX;
      e.y = e.startY;
    }
  }
};

bool Enemy::MoveWalkedPath(int /*startTime*/, int now) {
  switch (pattern) {
    case 200:
      break;
    case 210:
      PathSteps::SetMusicSpeed(*this, now);
      break;
    case 215:
      PathSteps::SetTriangleSpeed(*this);
      break;
    case 220:
      speed += 0.0005f;
      break;
    case 230:
      if (PathSteps::ChaserWalks(*this)) WalkLegs(routeX, routeY, kRouteLegs, speed);
      return true;
    case 760:
      PathSteps::Blink(*this);
      break;
    case 850:
      WalkLegs(legX, legY, kStageLegs, speed);
      PathSteps::HideNearPlayer(*this);
      return true;
    default:
      return false;
  }
  WalkLegs(legX, legY, kStageLegs, speed);
  return true;
}

// The ball divides each step among the axes in double precision, the moving
// block (Block::StepAlongLeg) in float: each keeps the rounding its paths were made with.
void Enemy::WalkLegs(const float* legsX, const float* legsY, int n, float s) {
  // A table without a single non-empty leg has nowhere to go: stay put.
  if (n <= 0 || !HasNonEmptyLeg(legsX, legsY, n)) return;
  if (leg < 0 || leg >= n) leg = 0;

  const float dx = legsX[leg];
  const float dy = legsY[leg];
  const double w = std::fabs(dx) + std::fabs(dy);
  if (dx != 0.0f) StepAlong(dx, s * std::fabs(dx) / w, x, legDoneX);
  if (dy != 0.0f) StepAlong(dy, s * std::fabs(dy) / w, y, legDoneY);
  if (std::fabs(dx) > std::fabs(legDoneX) || std::fabs(dy) > std::fabs(legDoneY)) return;

  // Leg finished: back to its end, on to the next non-empty leg, carry the overshoot.
  overshootX = std::fabs(legDoneX - dx);
  overshootY = std::fabs(legDoneY - dy);
  if (dx > 0) x -= overshootX;
  if (dx < 0) x += overshootX;
  if (dy > 0) y -= overshootY;
  if (dy < 0) y += overshootY;
  legDoneX = 0.0f;
  legDoneY = 0.0f;
  do {
    leg += 1;
    const bool wrapped = leg >= n;
    if (wrapped) leg = 0;
    EnterLeg(leg, wrapped);
  } while (IsEmptyLeg(legsX[leg], legsY[leg]));

  const float nx = legsX[leg];
  const float ny = legsY[leg];
  const double o = static_cast<double>(overshootX) + overshootY;
  const double nw = std::fabs(nx) + std::fabs(ny);
  StepAlong(nx, o * std::fabs(nx) / nw, x, legDoneX);
  StepAlong(ny, o * std::fabs(ny) / nw, y, legDoneY);
  overshootX = 0.0f;
  overshootY = 0.0f;
}

void Enemy::EnterLeg(int newLeg, bool wrapped) {
  switch (pattern) {
    case 215:
      if (newLeg == 0 || newLeg == 2) counter = 0;
      break;
    case 220:
      if (wrapped) speed = baseSpeed;
      break;
    case 230:
      PathSteps::ChaserEntersLeg(*this, newLeg, wrapped);
      break;
    default:
      break;
  }
}

#include "objects/UfoRules.h"

#include <cmath>

namespace ufo_rules {

namespace {

constexpr float kStraightSpeed = 2.0f;
constexpr float kDiagonalSpeed = 1.4f;
constexpr float kFastFactor = 2.0f;
constexpr float kSlowFactor = 0.5f;
constexpr float kHolePull = 100.0f;
constexpr float kHoleCalm = 25.0f;    // no pull this near a hole's centre
constexpr float kFar = 1000000.0f;
// The field clamp leaves the UFO's square inside the last cell (30 - 16)
// and keeps its corner offsets.
constexpr int kRightReach = 44;
constexpr int kBottomReach = 84;

// Horizontal and vertical unit steps for the direction codes 0..8.
constexpr int kStepX[9] = {0, 1, -1, 0, 0, 1, 1, -1, -1};
constexpr int kStepY[9] = {0, 0, 0, -1, 1, -1, 1, -1, 1};

}  // namespace

int DirectionOf(bool right, bool left, bool up, bool down) {
  const int horizontal = (right ? 1 : 0) + (left ? 2 : 0);  // 1 right, 2 left, 3 both
  const int vertical = (up ? 1 : 0) + (down ? 2 : 0);       // 1 up, 2 down, 3 both
  if (horizontal == 3 || vertical == 3) return 0;
  static constexpr int kCodes[3][3] = {
      {0, 3, 4},  // no horizontal input: none, up, down
      {1, 5, 6},  // right: right, right and up, right and down
      {2, 7, 8},  // left: left, left and up, left and down
  };
  return kCodes[horizontal][vertical];
}

Velocity Steer(int direction, bool fast, bool slow) {
  Velocity v;
  if (direction < 1 || direction > 8) return v;
  const float m = fast ? kFastFactor : 1.0f;
  const float f = slow ? kSlowFactor : 1.0f;
  const float speed = direction <= 4 ? kStraightSpeed : kDiagonalSpeed;
  v.x = static_cast<float>(kStepX[direction]) * speed * m * f;
  v.y = static_cast<float>(kStepY[direction]) * speed * m * f;
  return v;
}

void AddHolePull(float x, float y, const float holeX[], const float holeY[], int count, Velocity& v) {
  const float cx = x + 7.5f;
  const float cy = y + 7.5f;
  float best = kFar;
  int nearest = -1;
  for (int i = 0; i < count; ++i) {
    const double dx = cx - holeX[i];
    const double dy = cy - holeY[i];
    const float d = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  if (nearest < 0 || best <= kHoleCalm) return;
  v.x += (kHolePull / best) * (holeX[nearest] - cx) / best;
  v.y += (kHolePull / best) * (holeY[nearest] - cy) / best;
}

void ClampToField(float& x, float& y, int rows, int cols) {
  if (x < kFieldLeft) x = kFieldLeft;
  if (x > static_cast<float>(kCell * cols + kRightReach)) x = static_cast<float>(kCell * cols + kRightReach);
  if (y < kFieldTop) y = kFieldTop;
  if (y > static_cast<float>(kCell * rows + kBottomReach)) y = static_cast<float>(kCell * rows + kBottomReach);
}

bool TouchesCell(int cellX, int cellY, float x, float y) {
  return cellX + kCell >= x && cellY + kCell >= y && cellX <= x + kUfoSize && cellY <= y + kUfoSize;
}

bool HitsBlock(float ux, float uy, float bx, float by, int blockSize) {
  const float s = static_cast<float>(blockSize);
  return ux <= bx + s && uy <= by + s && ux + kUfoSize >= bx && uy + kUfoSize >= by;
}

}  // namespace ufo_rules

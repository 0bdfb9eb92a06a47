#include "enemies/NearBalls.h"

#include <algorithm>

#include "objects/UfoRules.h"
#include "stage/Geometry.h"

namespace {

// Pixels of spare around the screen's edges and the UFO's reach, for the
// float rounding of the corners' screen positions and distances.
constexpr float kSpare = 2;
// How far from the UFO's corner a ball's corner can be and still meet it on
// an axis, as the far-off looks of the ball test reckon it, plus spare.
constexpr float kUfoReach = static_cast<float>(ufo_rules::BallSpan(NearBalls::kWidestRadius)) + 1 + kSpare;
// The box reaches this far around the UFO's corner, so that it still covers
// the UFO after its next move.
constexpr float kUfoMargin = kUfoReach + 30;

}  // namespace

void NearBalls::Begin(float sx, float sy, float ux, float uy) {
  left = std::min(geo::kPlayLeft + sx - kSpare, ux - kUfoMargin);
  right = std::max(geo::kPlayRight + sx + kSpare, ux + kUfoMargin);
  top = std::min(geo::kPlayTop + sy - kSpare, uy - kUfoMargin);
  bottom = std::max(geo::kPlayBottom + sy + kSpare, uy + kUfoMargin);
  count = 0;
  known = true;
}

bool NearBalls::CoversUfo(float ux, float uy) const {
  return known && ux - kUfoReach >= left && ux + kUfoReach <= right && uy - kUfoReach >= top &&
         uy + kUfoReach <= bottom;
}

/*
 * Clips a 120-pixel square centred on the UFO to the play area and turns what each side loses into
 * mask offsets, a visible size and a screen position.
 */
#include "game/Spotlight.h"

#include <algorithm>

namespace {
constexpr double kHalf = 60;
constexpr double kSide = 120;
constexpr double kAreaLeft = 60, kAreaTop = 100, kAreaRight = 960, kAreaBottom = 700;
}  // namespace

Spotlight Spotlight::Around(double cx, double cy) {
  const double left = std::max(0.0, kAreaLeft - (cx - kHalf));
  const double top = std::max(0.0, kAreaTop - (cy - kHalf));
  const double right = std::max(0.0, (cx + kHalf) - kAreaRight);
  const double bottom = std::max(0.0, (cy + kHalf) - kAreaBottom);
  Spotlight s;
  s.cutLeft = static_cast<int>(left);
  s.cutTop = static_cast<int>(top);
  // A centre at x = 100 loses 20 columns on the left, so the width is 100 and the window starts at
  // 60.
  s.width = static_cast<int>(kSide - left - right);
  s.height = static_cast<int>(kSide - top - bottom);
  s.left = static_cast<int>(cx - kHalf + left);
  s.top = static_cast<int>(cy - kHalf + top);
  return s;
}

#pragma once
// The balls that the drawing and the UFO's ball test can meet, in slot order:
// the ball loop lists them as it moves each ball, so those two loops skip the
// many balls far off the screen and away from the UFO. A ball is listed when
// its corner lies in a box around the screen and the UFO, or when it may draw
// or meet the UFO from anywhere.

#include "enemies/Enemy.h"

class NearBalls {
 public:
  static constexpr int kMost = 700;
  // The widest ball (radius) that a box around the UFO answers for; wider ones are always listed.
  static constexpr int kWidestRadius = 16;

  // Starts the list of a frame whose balls are scrolled by (sx, sy), with the
  // UFO's corner at (ux, uy). Offer then every ball in slot order.
  void Begin(float sx, float sy, float ux, float uy);
  void Offer(Enemy* ball) {
    const float x = ball->PlainX();
    const float y = ball->PlainY();
    const bool inBox = x >= left && x <= right && y >= top && y <= bottom;
    if (!inBox && !ball->MattersAnywhere(kWidestRadius)) return;
    if (count < kMost) {
      balls[count++] = ball;
    } else {
      known = false;  // more balls than slots: the loops go back to every ball
    }
  }
  // The balls moved, were scrolled or went away outside the ball loop: the list no longer holds.
  void Forget() {
    known = false;
    count = 0;
  }
  bool Known() const { return known; }
  // Whether the list holds every ball that the UFO with its corner at (ux, uy) can meet.
  bool CoversUfo(float ux, float uy) const;

  Enemy* const* begin() const { return balls; }
  Enemy* const* end() const { return balls + count; }
  int Count() const { return count; }

 private:
  bool known = false;
  int count = 0;
  float left = 1.0f;  // the box of listed corners, world pixels; empty until begun
  float right = 0.0f;
  float top = 1.0f;
  float bottom = 0.0f;
  Enemy* balls[kMost] = {};
};

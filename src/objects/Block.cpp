#include "objects/Block.h"

#include <cmath>

#include "stage/Geometry.h"

int Block::Draw() { return DrawInWindow(kLeft, kTop, kRight, kBottom); }

int Block::ResetPath() {
  x = homeX;
  y = homeY;
  leg = 0;
  legDoneX = 0;
  legDoneY = 0;
  return 0;
}

int Block::PlaceOnGrid() {
  size = geo::kCell;
  homeX = x = geo::CellLeft(col);
  homeY = y = geo::CellTop(row);
  return 0;
}

int Block::Update() { return FollowPath(); }

int Block::FollowPath() {
  // A block without any leg has nowhere to go: it stays put.
  if (!HasAnyLeg()) return 0;
  const float dx = legX[leg];
  const float dy = legY[leg];
  StepAlongLeg(dx, dy, speed);
  if (std::fabs(legDoneX) >= std::fabs(dx) && std::fabs(legDoneY) >= std::fabs(dy)) FinishLeg(dx, dy);
  return 0;
}

// Moves `distance` (counted as |dx| + |dy|) in the direction of the leg (dx, dy).
// In float on purpose, where the ball's walker (Enemy::WalkLegs) divides in
// double: each keeps the rounding its paths were made with.
void Block::StepAlongLeg(float dx, float dy, float distance) {
  const float ax = std::fabs(dx);
  const float ay = std::fabs(dy);
  if (dx != 0) {
    const float h = ax * distance / (ax + ay);
    legDoneX += dx > 0 ? h : -h;
    x += dx > 0 ? h : -h;
  }
  if (dy != 0) {
    const float v = ay * distance / (ay + ax);
    legDoneY += dy > 0 ? v : -v;
    y += dy > 0 ? v : -v;
  }
}

// Pulls the block back to the leg's exact end and carries what it ran past
// into the next non-empty leg.
void Block::FinishLeg(float dx, float dy) {
  overshootX = std::fabs(legDoneX - dx);
  overshootY = std::fabs(legDoneY - dy);
  if (dx > 0) x -= overshootX;
  if (dx < 0) x += overshootX;
  if (dy > 0) y -= overshootY;
  if (dy < 0) y += overshootY;
  legDoneX = 0;
  legDoneY = 0;
  AdvanceToNextLeg();
  StepAlongLeg(legX[leg], legY[leg], overshootX + overshootY);
  overshootX = 0;
  overshootY = 0;
}

void Block::AdvanceToNextLeg() {
  do {
    leg = (leg + 1) % kLegCount;
  } while (legX[leg] == 0 && legY[leg] == 0);
}

bool Block::HasAnyLeg() const {
  for (int k = 0; k < kLegCount; ++k) {
    if (legX[k] != 0 || legY[k] != 0) return true;
  }
  return false;
}

int Block::SetCol(int newCol) {
  col = newCol;
  return 0;
}

int Block::SetRow(int newRow) {
  row = newRow;
  return 0;
}

int Block::SetSpeed(float newSpeed) {
  speed = newSpeed;
  return 0;
}

int Block::SetLegX0(float value) { legX[0] = value; return 0; }
int Block::SetLegY0(float value) { legY[0] = value; return 0; }
int Block::SetLegX1(float value) { legX[1] = value; return 0; }
int Block::SetLegY1(float value) { legY[1] = value; return 0; }
int Block::SetLegX2(float value) { legX[2] = value; return 0; }
int Block::SetLegY2(float value) { legY[2] = value; return 0; }
int Block::SetLegX3(float value) { legX[3] = value; return 0; }
int Block::SetLegY3(float value) { legY[3] = value; return 0; }
int Block::SetLegX4(float value) { legX[4] = value; return 0; }
int Block::SetLegY4(float value) { legY[4] = value; return 0; }

int Block::GetCol() const { return col; }
int Block::GetRow() const { return row; }
float Block::GetSpeed() const { return speed; }

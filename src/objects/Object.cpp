/*
 * Draws an object's picture at its world position less the scroll. Draw hands the play area to
 * DrawInWindow, which a derived class can call with bounds of its own. The setters only store
 * values, so a change shows at the next draw.
 */
#include "objects/Object.h"

#include "platform/Platform.h"
#include "stage/Geometry.h"

int Object::Draw() {
  return DrawInWindow(geo::kPlayLeft, geo::kPlayTop, geo::kPlayRight, geo::kPlayBottom);
}

int Object::DrawInWindow(float left, float top, float right, float bottom) {
  // The bounds also keep the int conversion below in range.
  if (!ShowsIn(left, top, right, bottom)) return 0;
  // The cast drops the fraction: x 130.75 with scrollX 100 draws at 30.
  DrawGraph(static_cast<int>(x - scrollX), static_cast<int>(y - scrollY), *image, TRUE);
  return 0;
}

int Object::SetKind(int newKind) {
  kind = newKind;
  return 0;
}

int Object::SetX(float newX) {
  x = newX;
  return 0;
}

int Object::SetY(float newY) {
  y = newY;
  return 0;
}

int Object::SetHome(float hx, float hy) {
  homeX = hx;
  homeY = hy;
  return 0;
}

// Keeps the pointer, not the picture number, so the int must outlive its use here.
int Object::SetImage(int* newImage) {
  image = newImage;
  return 0;
}

int Object::SetScroll(float sx, float sy) {
  PlainScroll(sx, sy);
  return 0;
}

int Object::GetKind() const { return kind; }
float Object::GetX() const { return x; }
float Object::GetY() const { return y; }
float Object::GetHomeX() const { return homeX; }
float Object::GetHomeY() const { return homeY; }
int Object::GetSize() const { return size; }
int Object::GetRadius() const { return radius; }

#pragma once
// The common base of everything that lives on a stage (blocks, enemies, the
// UFO): world position, home, kind, scroll, size for hit tests, a hit flag and
// a pointer to the picture that draws it. Never made on its own.

class Object {
 public:
  // ---- lifetime and drawing
  virtual ~Object() = default;
  virtual int Draw();

  // ---- setters
  virtual int SetKind(int newKind);
  virtual int SetX(float newX);
  virtual int SetY(float newY);
  virtual int SetHome(float hx, float hy);
  virtual int SetImage(int* newImage);
  virtual int SetScroll(float sx, float sy);

  // ---- getters
  virtual int GetKind() const;
  virtual float GetX() const;
  virtual float GetY() const;
  virtual float GetHomeX() const;
  virtual float GetHomeY() const;
  virtual int GetSize() const;
  virtual int GetRadius() const;

  // ---- the same reads (and the scroll) without the virtual call, for the loops that visit
  // every ball or block each frame (no kind of object answers them otherwise)
  float PlainX() const { return x; }
  float PlainY() const { return y; }
  int PlainSize() const { return size; }
  int PlainKind() const { return kind; }
  int PlainRadius() const { return radius; }
  // Whether DrawInWindow would draw: a picture whose screen corner lies in
  // the window left..right x top..bottom (bounds included).
  bool ShowsIn(float left, float top, float right, float bottom) const {
    const float sx = x - scrollX;
    const float sy = y - scrollY;
    return image != nullptr && sx >= left && sx <= right && sy >= top && sy <= bottom;
  }
  void PlainScroll(float sx, float sy) {
    scrollX = sx;
    scrollY = sy;
  }

 protected:
  Object() = default;

  // Draws *image at the screen position when that corner lies in the window
  // left..right x top..bottom (bounds included).
  int DrawInWindow(float left, float top, float right, float bottom);

  float homeX = 0;
  float homeY = 0;
  int kind = 0;
  float x = 0;
  float y = 0;
  float prevX = 0;
  float prevY = 0;
  float trailX[3] = {};
  float trailY[3] = {};
  float scrollX = 0;
  float scrollY = 0;
  int size = 0;
  int radius = 0;
  int hit = 0;
  int* image = nullptr;
};

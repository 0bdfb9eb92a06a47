#pragma once
// One 30 x 30 obstacle: sits in its grid cell or, with a speed above 0, walks
// a path of up to five legs for ever, wrapping after the last.

#include "objects/Object.h"
#include "stage/Geometry.h"

class Block : public Object {
 public:
  static constexpr int kLegCount = 5;

  Block() = default;

  // ---- lifetime and drawing (slots 0, 1)
  ~Block() override = default;
  int Draw() override;
  // True when Draw would draw nothing (no picture, or off the play area).
  bool DrawsNothing() const { return !ShowsIn(kLeft, kTop, kRight, kBottom); }

  // ---- placement and motion
  virtual int ResetPath();
  virtual int PlaceOnGrid();
  virtual int Update();
  virtual int FollowPath();

  // ---- setters
  virtual int SetCol(int newCol);
  virtual int SetRow(int newRow);
  virtual int SetSpeed(float newSpeed);
  virtual int SetLegX0(float value);
  virtual int SetLegY0(float value);
  virtual int SetLegX1(float value);
  virtual int SetLegY1(float value);
  virtual int SetLegX2(float value);
  virtual int SetLegY2(float value);
  virtual int SetLegX3(float value);
  virtual int SetLegY3(float value);
  virtual int SetLegX4(float value);
  virtual int SetLegY4(float value);

  // ---- getters
  virtual int GetCol() const;
  virtual int GetRow() const;
  virtual float GetSpeed() const;
  // GetSpeed without the virtual call, for the walks over the blocks each frame.
  float PlainSpeed() const { return speed; }

 protected:
  // A block shows only while its whole cell is inside the play area.
  static constexpr float kLeft = geo::kPlayLeft;
  static constexpr float kTop = geo::kPlayTop;
  static constexpr float kRight = geo::kPlayRight - geo::kCell;
  static constexpr float kBottom = geo::kPlayBottom - geo::kCell;

  int col = 0;
  int row = 0;
  float speed = 0;
  float legX[kLegCount] = {};
  float legY[kLegCount] = {};
  int leg = 0;
  float legDoneX = 0;
  float legDoneY = 0;
  float overshootX = 0;
  float overshootY = 0;

 private:
  bool HasAnyLeg() const;
  void StepAlongLeg(float dx, float dy, float distance);
  void FinishLeg(float dx, float dy);
  void AdvanceToNextLeg();
};

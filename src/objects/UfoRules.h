#pragma once
// The rules of the UFO's flight as pure functions: steering, the black holes'
// pull, the field's bounds, touching a cell, meeting a ball or a block, the
// goal and warp cells and the freeze after a warp. The UFO
// plays by them and the tools that plan and measure routes use the very same
// ones, so a route planned off-line holds in the game to the last bit.

#include <cmath>
#include <cstddef>
#include <span>

#include "stage/Geometry.h"

namespace ufo_rules {

constexpr float kFieldLeft = geo::kFieldLeft;  // world corner of the field's first cell
constexpr float kFieldTop = geo::kFieldTop;
constexpr int kCell = geo::kCell;              // pixels per grid cell
constexpr int kUfoSize = 16;                   // side of the UFO's square
constexpr int kUfoRadius = 8;
// Hit circles sit this + radius from an object's corner, for the UFO and the
// balls alike, so both sides agree.
constexpr double kHitCentre = geo::kUfoCentre;
// A UFO set on a cell (its home, a warp's far end) stands this far into it.
constexpr float kHomeOffsetX = geo::kUfoSpawnX;
constexpr float kHomeOffsetY = geo::kUfoSpawnY;

// Stage 49's holes, world centres. The stage generator reads the same numbers
// from assets/stages/holes.csv, which a test compares with these.
constexpr int kBlackHoleCount = 20;
constexpr int kWhiteHoleCount = 10;
constexpr float kBlackHoles[kBlackHoleCount][2] = {
    {255, 625},  {555, 235},  {555, 825},   {705, 1075}, {915, 925},  {1275, 235}, {1275, 1105},
    {1305, 835}, {1395, 535}, {1515, 1135}, {1575, 745}, {1695, 835}, {1695, 1045}, {105, 235},
    {735, 175},  {825, 475},  {915, 715},   {585, 1255}, {315, 835},  {75, 1285}};
constexpr float kWhiteHoles[kWhiteHoleCount][2] = {{525, 565}, {945, 205}, {1485, 925}, {195, 385}, {315, 205},
                                                   {705, 295}, {765, 625}, {735, 895},  {855, 1135}, {1065, 1225}};

struct Velocity {
  float x = 0.0f;
  float y = 0.0f;
};

// Direction code from the arrows held: 0 none, 1 right, 2 left, 3 up, 4 down,
// 5 right-up, 6 right-down, 7 left-up, 8 left-down; opposite arrows cancel to 0.
int DirectionOf(bool right, bool left, bool up, bool down);
// The steered velocity: 2 pixels a frame straight, 1.4 diagonally, doubled
// with the fast key, halved with the slow key.
Velocity Steer(int direction, bool fast, bool slow);
// The nearest black hole pulls the UFO's centre with 100 / distance pixels a
// frame, except within 25 pixels of it.
void AddHolePull(float x, float y, const float holeX[], const float holeY[], int count, Velocity& v);
// Keeps the UFO's corner inside the field of `rows` by `cols` cells.
void ClampToField(float& x, float& y, int rows, int cols);
// Whether the UFO with its corner at (x, y) touches the cell with its corner at (cellX, cellY).
bool TouchesCell(int cellX, int cellY, float x, float y);
// Whether a ball of this kind can hurt the UFO (kinds 10 to 14 never do).
inline bool Harms(int kind) { return !(kind >= 10 && kind <= 14); }
// Squared distance between the UFO's and a ball's hit-circle centres, and their reach.
inline void BallGap(float ux, float uy, float bx, float by, int ballRadius, double& d2, double& reach) {
  const double er = ballRadius;
  reach = static_cast<double>(kUfoRadius) + er;
  const double dx = (static_cast<double>(ux) + kHitCentre + kUfoRadius) - (static_cast<double>(bx) + kHitCentre + er);
  const double dy = (static_cast<double>(uy) + kHitCentre + kUfoRadius) - (static_cast<double>(by) + kHitCentre + er);
  d2 = dx * dx + dy * dy;
}
inline bool HitsBall(float ux, float uy, float bx, float by, int ballRadius) {
  double d2 = 0;
  double reach = 0;
  BallGap(ux, uy, bx, by, ballRadius, d2, reach);
  return d2 <= reach * reach;
}
// How far apart on an axis the UFO's and a ball's corners can lie and still
// meet: both circles' width, with a pixel to spare for rounding.
constexpr double BallSpan(int ballRadius) {
  const double r = ballRadius < 0 ? -static_cast<double>(ballRadius) : static_cast<double>(ballRadius);
  return 2 * (r > kUfoRadius ? r : kUfoRadius) + 1;
}
// A cheap look before HitsBall: true only when the ball is surely out of
// reach, its corner farther from the UFO's than BallSpan. False says nothing.
inline bool BallFarOff(float ux, float uy, float bx, float by, int ballRadius) {
  const double span = BallSpan(ballRadius);
  return std::fabs(static_cast<double>(ux) - bx) > span || std::fabs(static_cast<double>(uy) - by) > span;
}
// BallFarOff's look in single precision, for the many balls far across the
// stage: true only where BallFarOff is, the float rounding of the corners'
// distance (far below a pixel for any distance a span can have) covered by a
// pixel more to spare.
inline bool SurelyFarOff(float ux, float uy, float bx, float by, int ballRadius) {
  const float span = static_cast<float>(BallSpan(ballRadius)) + 1;
  return std::fabs(ux - bx) > span || std::fabs(uy - by) > span;
}
bool HitsBlock(float ux, float uy, float bx, float by, int blockSize);

// A goal or warp cell: its corner and its warp link (0: a goal; a warp leads
// to the other cell of the same link).
struct GoalCell {
  int x = 0;
  int y = 0;
  int link = 0;
};

// After a warp the UFO stands still for this many frames.
constexpr int kWarpFreezeFrames = 30;
// Counts the frames since a warp while warps are locked, resting once the freeze is over.
template <typename Count>
void AdvanceWarpTimer(Count warpLock, Count& warpTimer) {
  if (warpLock == 1 && warpTimer <= kWarpFreezeFrames) ++warpTimer;
}
// Whether a warp carried the UFO over too recently for it to move this frame.
template <typename Count>
bool WarpFrozen(Count warpTimer) {
  return warpTimer != 0 && warpTimer <= kWarpFreezeFrames;
}

// The goal and warp cells the UFO touches, tried in the order of `entries`
// (indexes into `cells`): the first one touched decides. A goal ends the stage
// (true); a warp with a partner carries the UFO to the partner's cell and locks
// warps until the UFO has left every cell.
template <typename Entries, typename Count>
bool TouchGoalCells(std::span<const GoalCell> cells, const Entries& entries, float& x, float& y,
                    Count& warpLock, Count& warpTimer) {
  bool touching = false;
  for (const int i : entries) {
    const GoalCell& cell = cells[static_cast<std::size_t>(i)];
    if (!TouchesCell(cell.x, cell.y, x, y)) continue;
    if (warpLock == 0) {
      if (cell.link == 0) return true;
      for (std::size_t j = 0; j < cells.size(); ++j) {
        if (j == static_cast<std::size_t>(i) || cells[j].link != cell.link) continue;
        x = static_cast<float>(cells[j].x) + kHomeOffsetX;
        y = static_cast<float>(cells[j].y) + kHomeOffsetY;
        warpLock = 1;
        return false;
      }
    }
    touching = true;
  }
  if (!touching) {
    warpLock = 0;
    warpTimer = 0;
  }
  return false;
}

}  // namespace ufo_rules

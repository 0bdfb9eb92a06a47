#pragma once
// A moving ball: configured from its stage row, it waits out its delay, then each
// frame takes one step of its motion pattern, rebounds off blocks and is drawn.
// The patterns live in one source per family; Move asks each family in turn.

#include <cstdint>
#include <cstring>
#include <memory>

#include "enemies/PatternCatalogue.h"
#include "objects/BlockGrid.h"
#include "objects/Object.h"
#include "stage/Geometry.h"

class Block;
class Player;

class Enemy : public Object {
 public:
  explicit Enemy(int stageNo);
  ~Enemy() override;

  // ---- drawing
  int Draw() override;

  // ---- life cycle and one frame
  virtual int Reset();
  virtual int Initialize();
  virtual int LoadSmokeImage();
  virtual int Update(int startTime, int now);
  virtual int ComputePull();
  virtual int CountDelay();
  virtual int Move(int startTime, int now);
  virtual int BounceOffBlocks();

  // ---- configuration
  virtual int SetPlayer(Player* player);
  virtual int SetBlock(Block* block, int row, int col);
  virtual int SetSpeed(float speed);
  virtual int SetPattern(int pattern);
  virtual int SetScale(float scale);
  virtual int SetDelay(int delay);
  virtual int SetLegX0(float dx);
  virtual int SetLegY0(float dy);
  virtual int SetLegX1(float dx);
  virtual int SetLegY1(float dy);
  virtual int SetLegX2(float dx);
  virtual int SetLegY2(float dy);
  virtual int SetLegX3(float dx);
  virtual int SetLegY3(float dy);
  virtual int SetLegX4(float dx);
  virtual int SetLegY4(float dy);
  virtual void SetVisible(int visible);
  virtual void SetDimmed(int dimmed);
  virtual int SetRows(int rows);
  virtual int SetCols(int cols);
  virtual int SetBlackHole(int i, float x, float y);
  virtual int SetWhiteHole(int i, float x, float y);

  // ---- queries
  virtual float GetSpeed() const;
  virtual int GetPattern() const;
  virtual int IsVisible() const;
  virtual int IsDimmed() const;
  // Update without the virtual calls, for the ball loop of every frame (no
  // kind of ball takes its steps otherwise).
  void PlainUpdate(int startTime, int now) {
    if (active == 1) {
      Advance(startTime, now);
      // The clear box lies inside the field: a ball in it has not left the field.
      if (!InClearBox()) {
        if (OutsideField()) ReturnToStart();
        if (!InClearBox()) ScanCorners();
      }
      TakeHit();
    } else if (Enemy::CountDelay() == 1) {
      active = 1;  // moves from the next frame on
    }
  }
  // IsVisible and IsDimmed without the virtual call, for the per-frame loops over every ball.
  int PlainVisible() const { return visible; }
  int PlainDimmed() const { return dimmed; }
  float PlainScale() const { return scale; }
  // The ball's centre on the screen, and whether Draw would show it.
  float ScreenCentreX() const { return x + 10 * scale - scrollX; }
  float ScreenCentreY() const { return y + 10 * scale - scrollY; }
  bool ShownInPlayArea() const { return InPlayArea(x - scrollX, y - scrollY); }
  // True when Draw would neither draw nor touch a drawing setting: an unscaled,
  // undimmed ball (not the chaser, whose smoke goes on) outside the play area.
  bool DrawsNothing() const {
    return scale == 1 && dimmed != 1 && pattern != kChaserPattern && !InPlayArea(x - scrollX, y - scrollY);
  }

  static std::uint32_t BitsOf(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
  }

  // Whether the ball may draw, or meet the UFO, wherever its corner lies:
  // scaled, dimmed, the chaser, or with a radius wider than `widest`.
  bool MattersAnywhere(int widest) const {
    // scale != 1, on the bits: one float has them, and the ball loop asks this of every ball
    const bool scaled = BitsOf(scale) != BitsOf(1.0f);
    return scaled | (dimmed == 1) | (pattern == kChaserPattern) | (radius > widest) | (radius < -widest);
  }

  // The stage's enemies all see the same blocks, so they may share one grid
  // instead of a copy each; the enemy then reads and writes `shared`. Ignored
  // when the grid's rows and cols are not the enemy's.
  void ShareBlocks(const std::shared_ptr<BlockGrid>& shared);

 protected:
  void MoveByFamily(PatternFamily family, int startTime, int now);
  // ---- pattern families: each takes one step and answers true when it knows `pattern`
  bool MoveStraightOrCircle(int startTime, int now);  // StraightCirclePatterns.cpp
  bool MoveWalkedPath(int startTime, int now);        // PathPatterns.cpp
  bool MoveCurve(int startTime, int now);             // CurvePatterns.cpp
  bool MoveTimed(int startTime, int now);             // TimedPatterns.cpp

  // ---- the shared walking step of the path patterns (PathPatterns.cpp)
  // One step of speed s over the n legs (legsX[i], legsY[i]); overshoot runs into the next leg.
  void WalkLegs(const float* legsX, const float* legsY, int n, float s);
  // What the current pattern does each time the walk moves on to `newLeg` (wrapped: back to 0).
  void EnterLeg(int newLeg, bool wrapped);

  // Helpers of each family, defined in that family's source.
  friend struct StraightCircleSteps;
  friend struct PathSteps;
  friend struct CurveSteps;
  friend struct TimedSteps;

  // ---- shared pieces of the frame
  // One step of a pattern, as its family's source finds it.
  using Step = void (*)(Enemy& e, int startTime, int now);
  // What the current pattern is: its family, and where it sits in that
  // family's tables (which row, -1 none; one more row for families that need
  // two). The family is looked up once per pattern; its source may find, on
  // the first step, the row and the step that moves the pattern, which the
  // ball then calls directly.
  struct StepRows {
    int pattern = 0;
    bool known = false;
    PatternFamily family = PatternFamily::None;
    bool rowsKnown = false;
    int row = -1;
    int extra = -1;
    double phase = 0.0;  // for the families whose angle has a phase: worked out with the rows
    Step step = nullptr;
  };
  const StepRows& Steps() {
    if (!steps.known) steps = StepRows{pattern, true, FamilyOf(pattern)};  // SetPattern forgets them
    return steps;
  }
  // The rows of the current pattern, looked up with `find` on the first step
  // of the pattern (Move has just made sure `steps` is the pattern's).
  template <typename Find>
  const StepRows& StepsFor(Find find) {
    if (!steps.rowsKnown) {
      find(steps);
      steps.rowsKnown = true;
    }
    return steps;
  }
  // Takes the step that the family's source found for the pattern; false for a
  // number the family does not know.
  bool RunStep(const StepRows& rows, int startTime, int now) {
    if (rows.step == nullptr) return false;
    rows.step(*this, startTime, now);
    return true;
  }
  // Move: the step, then back to the start when the ball left the field.
  void TakeStep(int startTime, int now) {
    Advance(startTime, now);
    if (OutsideField()) ReturnToStart();
  }
  // The step alone, inline for the ball loop. The catalogue names the family
  // of each number; any other number moves nothing, and the clock still runs.
  void Advance(int startTime, int now) {
    prevX = x;
    prevY = y;
    const StepRows& rows = Steps();
    if (rows.step != nullptr) {
      rows.step(*this, startTime, now);
    } else {
      MoveByFamily(rows.family, startTime, now);
    }
    clock += 1;
  }
  void ReturnToStart();
  static constexpr float kFieldEdgeLeft = 40;  // a ball beyond the field's edges goes back to its start
  static constexpr float kFieldEdgeTop = 80;
  bool OutsideField() const { return x < kFieldEdgeLeft || x > fieldRight || y < kFieldEdgeTop || y > fieldBottom; }
  // BounceOffBlocks: most frames the ball is in its clear box and nothing happens.
  void TestBlocks() {
    if (!InClearBox()) ScanCorners();
    TakeHit();
  }
  // A contact seen by the scan rebounds the ball, at most every second frame.
  void TakeHit() {
    if (hit == 0 || bounced == 1) {
      bounced = 0;
      return;
    }
    TakeRebound();
  }
  void TakeRebound();
  void Rebound();
  void ReboundHorizontally(float centreX);
  void ReboundVertically(float centreY);
  void ReboundByNearerLine(float leftX, float rightX, float topY, float bottomY);
  // Probes the cells under both corners; remembers a clear box when neither
  // has a block around it.
  void ScanCorners();
  // Scans around the cell of a probe; false when no block can be near it.
  bool ProbeCell(int row, int col);
  bool ScanCells(int row, int col);  // the 3 x 3 scan on any grid
  bool ScanFilled(int row, int col, std::uint16_t filled);  // the same, over the filled cells
  bool MeetsBlockIn(std::size_t cell);
  bool MeetsBlock(Block* block);
  // The blocks in the filled cells around both probes, in scan order, for
  // probes that stay in the same cells while those cells do not change: the
  // scan then asks only those blocks again. Balls beside blocks spend most
  // frames so.
  struct NearBlocks {
    static constexpr int kMost = 8;
    bool known = false;
    int row0 = 0;
    int col0 = 0;
    int row1 = 0;
    int col1 = 0;
    int firstBand = 0;  // the bands of the scanned cells' columns, at most two
    int lastBand = 0;
    std::uint32_t stamp = 0;
    // Corners (x, y) at which, at this size, both probes stay in these cells.
    float left = 1.0f;
    float right = 0.0f;
    float top = 1.0f;
    float bottom = 0.0f;
    int size = -1;
    std::uint8_t count[2] = {};     // blocks of each probe
    std::uint8_t firstRow[2] = {};  // of those, in the probe's first row of cells
    Block* blocks[kMost] = {};      // the first probe's, then the second's
  };
  void NoteNearBlocks(int row0, int col0, int row1, int col1);
  bool ScanNearBlocks(int probe);
  // Drops what the enemy learnt about the cells around it (another grid, other measures).
  void ForgetBlocks();
  // Corners (x, y) at which neither probe has a block around it, for one
  // size and while the cells of its columns do not change: most balls spend
  // most frames in one.
  struct ClearBox {
    float left = 1.0f;  // empty until noted
    float right = 0.0f;
    float top = 1.0f;
    float bottom = 0.0f;
    int size = -1;
    int firstBand = 0;  // the bands of its columns, at most two
    int lastBand = 0;
    std::uint32_t stamp = 0;
  };
  std::uint32_t BandStamp(int firstBand, int lastBand) const {
    return grid->ChangesNear(firstBand) + grid->ChangesNear(lastBand);
  }
  bool InClearBox() const {
    return x >= clearBox.left && x <= clearBox.right && y >= clearBox.top && y <= clearBox.bottom &&
           size == clearBox.size && BandStamp(clearBox.firstBand, clearBox.lastBand) == clearBox.stamp;
  }
  void NoteClearBox(int row0, int col0, int row1, int col1);
  void NoteFieldEdges();
  bool Touches(Block* block) const;
  static constexpr int kChaserPattern = 230;  // leaves a trail of smoke puffs
  static bool InPlayArea(float sx, float sy) {
    return sx >= geo::kPlayLeft && sx <= geo::kPlayRight && sy >= geo::kPlayTop && sy <= geo::kPlayBottom;
  }
  void DrawSmokeTrail();
  void LaySmokePuffsOnStart();

  // ---- fields, in the order of the enemy's description, except that the
  // few that the drawing and the UFO's ball test read of every ball come
  // first, next to the base's position, then those that the ball loop reads
  // of every ball (the step, the clear box), and the tables only a few
  // patterns read (the chaser's route, the holes) come last: each frame's
  // loops over the balls then touch a few cache lines of each
  int visible = 0;
  int dimmed = 0;
  float scale = 1.0f;
  int active = 0;
  int pattern = 0;
  float pi = 0.0f;
  int stageNo = 0;
  float clock = 0.0f;
  float startX = 0.0f;
  float startY = 0.0f;
  float speed = 0.0f;
  float baseSpeed = 0.0f;
  float angle = 0.0f;
  int bounced = 0;
  int counter = 0;
  StepRows steps;  // of `pattern`, looked up again only when the pattern changes
  ClearBox clearBox;
  BlockGrid* grid = nullptr;  // blocks.get(), for the scans every frame
  int delayCount = 0;
  int trailCount = 0;
  float legX[5] = {};
  float legY[5] = {};
  int leg = 0;
  float legDoneX = 0.0f;
  float legDoneY = 0.0f;
  float overshootX = 0.0f;
  float overshootY = 0.0f;
  int shrinking = 0;
  int delay = 0;
  float hitBlockX = 0.0f;
  float hitBlockY = 0.0f;
  int hitBlockSize = 0;
  float driftX = 0.0f;
  float driftY = 0.0f;
  int rows = 20;
  int cols = 30;
  // Where a ball leaves the field (and goes back to its start), from rows and cols.
  float fieldRight = static_cast<float>(geo::kCell * (cols + 2));
  float fieldBottom = static_cast<float>(geo::kCell * rows + 100);
  float pullX = 0.0f;
  float pullY = 0.0f;
  int smokeImage = -1;
  Player* player = nullptr;
  // rows x cols, maybe shared with the other enemies; the blocks are not ours
  std::shared_ptr<BlockGrid> blocks;
  bool sharesBlocks = false;
  NearBlocks nearBlocks;
  float routeX[40] = {};
  float routeY[40] = {};
  float blackHoleX[20] = {};
  float blackHoleY[20] = {};
  float whiteHoleX[10] = {};
  float whiteHoleY[10] = {};
};

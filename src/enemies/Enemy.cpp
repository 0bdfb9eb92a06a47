#include "enemies/Enemy.h"

#include "enemies/PatternCatalogue.h"
#include "enemies/PatternHelpers.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "stage/StageRules.h"
#include "objects/Block.h"
#include "platform/Platform.h"
#include "stage/Geometry.h"

namespace {

using geo::kCell;
using geo::kFieldLeft;
using geo::kFieldTop;

// The 40-leg route of the stage-46 chaser (legs 38 and 39 empty).
constexpr float kRouteX[40] = {0,   -570, 0,   450, 0,   -300, 0,   210,  0,   -90,
                               0,   -150, 0,   -30, 50,  -45,  60,  -965, 780, 0,
                               -360, 0,   360, 0,   210, 0,    0,   -270, 0,   270,
                               0,   -60,  30,  -30, 15,  -675, 0,   420,  0,   0};
constexpr float kRouteY[40] = {-1110, 0,    1050, 0,    -930, 0,    120, 0,    660, 0,
                               -450,  0,    -120, 60,   200,  220,  240, 0,    0,   -120,
                               0,     -330, 0,    -420, 0,    30,   -90, 0,    -180, 0,
                               -60,   0,    0,    0,    0,    0,    -180, -420, 0,   0};

// Where each of the three puffs is laid (from the corner) and at which phase.
constexpr float kPuffOffset[3] = {10, 5, 15};
constexpr int kPuffPhase[3] = {0, 4, 8};

using patterns::TruncOrFar;

}  // namespace

Enemy::Enemy(int stageNo) : stageNo(stageNo) {}

// The smoke picture is the enemy's own (it loads it), so it goes with the enemy.
Enemy::~Enemy() {
  if (smokeImage > 0) DeleteGraph(smokeImage);
}

// ---- life cycle and one frame

int Enemy::Initialize() {
  if (!sharesBlocks) {
    blocks = std::make_shared<BlockGrid>(rows, cols);
    grid = blocks.get();
  }
  ForgetBlocks();
  steps = StepRows{};  // the phases cached with the rows depend on pi
  clock = 0;
  // The row gives the centre; the enemy keeps the top-left corner of its square.
  x = x - 10 - (scale - 1) * 10;
  y = y - 10 - (scale - 1) * 10;
  startX = x;
  startY = y;
  baseSpeed = speed;
  pi = geo::kPi;
  size = TruncOrFar(scale * 20);
  radius = size / 2;
  counter = 0;
  visible = delay <= 0 ? 1 : 0;
  if (pattern == kChaserPattern) LaySmokePuffsOnStart();
  const StageRules::Rival& rival = StageRules::For(stageNo).rival;
  if (rival.kind >= 0 && pattern == rival.pattern) {
    std::copy(std::begin(kRouteX), std::end(kRouteX), routeX);
    std::copy(std::begin(kRouteY), std::end(kRouteY), routeY);
    LoadSmokeImage();
  }
  return 0;
}

int Enemy::Reset() {
  clock = 0;
  counter = 0;
  delayCount = 0;
  x = startX;
  y = startY;
  shrinking = 0;
  visible = 0;
  dimmed = 0;
  active = 0;
  leg = 0;
  legDoneX = legDoneY = 0;
  overshootX = overshootY = 0;
  speed = baseSpeed;
  return 0;
}

int Enemy::LoadSmokeImage() {
  if (smokeImage > 0) DeleteGraph(smokeImage);
  smokeImage = LoadGraph("data/エフェクト/煙1.png", 0);
  return 0;
}

int Enemy::Update(int startTime, int now) {
  PlainUpdate(startTime, now);
  return 0;
}

int Enemy::CountDelay() {
  delayCount += 1;
  if (delayCount < delay) return 0;
  // The 700s switch their visibility themselves.
  visible = (pattern >= 700 && pattern < 800) ? 0 : 1;
  delayCount = 0;
  return 1;
}

int Enemy::Move(int startTime, int now) {
  TakeStep(startTime, now);
  return 0;
}

void Enemy::MoveByFamily(PatternFamily family, int startTime, int now) {
  switch (family) {
    case PatternFamily::StraightOrCircle: MoveStraightOrCircle(startTime, now); break;
    case PatternFamily::WalkedPath: MoveWalkedPath(startTime, now); break;
    case PatternFamily::Curve: MoveCurve(startTime, now); break;
    case PatternFamily::Timed: MoveTimed(startTime, now); break;
    case PatternFamily::None: break;
  }
}

void Enemy::NoteFieldEdges() {
  fieldRight = static_cast<float>(kCell * (cols + 2));
  fieldBottom = static_cast<float>(kCell * rows + 100);
}

void Enemy::ReturnToStart() {
  clock = 0;
  x = startX;
  y = startY;
  legDoneX = legDoneY = 0;
  speed = baseSpeed;
  leg = 0;
  counter = 0;
}

int Enemy::ComputePull() {
  pullX = pullY = 0;
  const float px = x + 10;
  const float py = y + 10;
  float best = 1000000.0f;
  int nearest = 0;
  for (int i = 0; i < 20; ++i) {
    const float d = std::sqrt((px - blackHoleX[i]) * (px - blackHoleX[i]) +
                              (py - blackHoleY[i]) * (py - blackHoleY[i]));
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  if (best > 25) {
    pullX = (100 / best) * (blackHoleX[nearest] - px) / best;
    pullY = (100 / best) * (blackHoleY[nearest] - py) / best;
  } else {
    pullX = pullY = 100000;  // sits on a hole
  }
  return 0;
}

// ---- rebound off blocks

bool Enemy::Touches(Block* block) const {
  const float bx = block->PlainX();
  const float by = block->PlainY();
  const int s = block->PlainSize();
  return x <= bx + s && y <= by + s && x + size >= bx && y + size >= by;
}

namespace {

// How many cells a clear box reaches beyond the probes' cells on each side.
constexpr int kClearReach = 1;

// The cell under a probe point: truncated, then divided, both toward zero.
int ProbeRow(float probeY) { return TruncOrFar(probeY - kFieldTop) / kCell; }
int ProbeCol(float probeX) { return TruncOrFar(probeX - kFieldLeft) / kCell; }

}  // namespace

// Scans the 3 x 3 cells around each probe, row by row; a touch ends the scan, and
// so does a row scanned while the hit flag is already up.
void Enemy::ScanCorners() {
  if (grid == nullptr) return;
  NearBlocks& near = nearBlocks;
  const bool sameStamp = near.known && BandStamp(near.firstBand, near.lastBand) == near.stamp;
  if (sameStamp && x >= near.left && x <= near.right && y >= near.top && y <= near.bottom && size == near.size) {
    ScanNearBlocks(0);  // the probes are still in the listed cells
    ScanNearBlocks(1);
    return;
  }
  const int row0 = ProbeRow(y);
  const int col0 = ProbeCol(x);
  const int row1 = ProbeRow(y + size);
  const int col1 = ProbeCol(x + size);
  if (sameStamp && row0 == near.row0 && col0 == near.col0 && row1 == near.row1 && col1 == near.col1) {
    ScanNearBlocks(0);
    ScanNearBlocks(1);
    return;
  }
  near.known = false;
  const bool near0 = ProbeCell(row0, col0);
  const bool near1 = ProbeCell(row1, col1);
  if (!near0 && !near1) {
    NoteClearBox(row0, col0, row1, col1);
  } else {
    NoteNearBlocks(row0, col0, row1, col1);
  }
}

void Enemy::ForgetBlocks() {
  clearBox = ClearBox{};
  nearBlocks.known = false;
}

// Lists the blocks of both probes' filled cells in scan order, when both
// probes lie in the grid, the list is short and its columns span two bands at most.
void Enemy::NoteNearBlocks(int row0, int col0, int row1, int col1) {
  NearBlocks& near = nearBlocks;
  const bool inside = static_cast<unsigned>(row0) < static_cast<unsigned>(rows) &&
                      static_cast<unsigned>(col0) < static_cast<unsigned>(cols) &&
                      static_cast<unsigned>(row1) < static_cast<unsigned>(rows) &&
                      static_cast<unsigned>(col1) < static_cast<unsigned>(cols);
  if (!inside || grid->Rows() != rows || grid->Cols() != cols) return;
  const int firstBand = std::max(std::min(col0, col1) - 1, 0) / BlockGrid::kBandCols;
  const int lastBand = std::min(std::max(col0, col1) + 1, cols - 1) / BlockGrid::kBandCols;
  if (lastBand - firstBand > 1) return;
  int count = 0;
  const int probeRows[2] = {row0, row1};
  const int probeCols[2] = {col0, col1};
  for (int probe = 0; probe < 2; ++probe) {
    const unsigned filled = grid->FilledAround(probeRows[probe], probeCols[probe]);
    if (count + std::popcount(filled) > NearBlocks::kMost) return;
    const std::size_t corner = static_cast<std::size_t>(probeRows[probe] - 1) * cols + probeCols[probe] - 1;
    for (unsigned left = filled; left != 0; left &= left - 1) {
      const unsigned bit = static_cast<unsigned>(std::countr_zero(left));
      near.blocks[count++] = grid->At(corner + bit / 3 * cols + bit % 3);
    }
    near.count[probe] = static_cast<std::uint8_t>(std::popcount(filled));
    near.firstRow[probe] = static_cast<std::uint8_t>(std::popcount(filled & 0b111u));
  }
  near.row0 = row0;
  near.col0 = col0;
  near.row1 = row1;
  near.col1 = col1;
  near.firstBand = firstBand;
  near.lastBand = lastBand;
  near.stamp = BandStamp(firstBand, lastBand);
  // The corners that keep both probes in their cells, a pixel short of each
  // cell's far edge: x >= the cell's left gives x - 60 at least its pixel,
  // whatever the rounding, and so does x + size.
  near.left = static_cast<float>(std::max(kCell * col0, kCell * col1 - size)) + kFieldLeft;
  near.right = static_cast<float>(std::min(kCell * col0 + kCell - 1, kCell * col1 + kCell - 1 - size)) + kFieldLeft;
  near.top = static_cast<float>(std::max(kCell * row0, kCell * row1 - size)) + kFieldTop;
  near.bottom = static_cast<float>(std::min(kCell * row0 + kCell - 1, kCell * row1 + kCell - 1 - size)) + kFieldTop;
  near.size = size;
  near.known = true;
}

// ScanFilled over the listed blocks of one probe.
inline bool Enemy::ScanNearBlocks(int probe) {
  const NearBlocks& near = nearBlocks;
  const int first = probe == 0 ? 0 : near.count[0];
  const int end = first + (hit == 1 ? near.firstRow[probe] : near.count[probe]);
  for (int i = first; i < end; ++i) {
    if (MeetsBlock(near.blocks[i])) return true;
  }
  return hit == 1;
}

// The cell's notes tell which of its 3 x 3 cells to look at; outside the grid,
// or on a grid of other measures, every cell is looked at. False when no block
// can be near.
bool Enemy::ProbeCell(int row, int col) {
  const bool inside = static_cast<unsigned>(row) < static_cast<unsigned>(rows) &&
                      static_cast<unsigned>(col) < static_cast<unsigned>(cols);
  if (!inside || grid->Rows() != rows || grid->Cols() != cols) {
    ScanCells(row, col);
    return true;
  }
  const std::uint16_t filled = grid->FilledAround(row, col);
  if (filled == 0) return false;
  ScanFilled(row, col, filled);
  return true;
}

// Grows the probes' cells into a rectangle of clear cells, then turns it into
// bounds on the corner that keep both probes inside it whatever the rounding:
// x >= left gives x - 60 >= left's pixel, and the right bound keeps x + size - 60
// at least a pixel short of the next column. The box holds while the change
// stamps of its columns' bands stay; wider than two bands, none is noted.
void Enemy::NoteClearBox(int row0, int col0, int row1, int col1) {
  if (size < 0 || !grid->NoneAroundAll(row0, row1, col0, col1)) return;
  int top = row0;
  int bottom = row1;
  int left = col0;
  int right = col1;
  for (int step = 0; step < kClearReach; ++step) {
    if (grid->NoneAroundAll(top - 1, top - 1, left, right)) top -= 1;
    if (grid->NoneAroundAll(bottom + 1, bottom + 1, left, right)) bottom += 1;
    if (grid->NoneAroundAll(top, bottom, left - 1, left - 1)) left -= 1;
    if (grid->NoneAroundAll(top, bottom, right + 1, right + 1)) right += 1;
  }
  const int firstBand = left / BlockGrid::kBandCols;
  const int lastBand = right / BlockGrid::kBandCols;
  if (lastBand - firstBand > 1) return;
  // Held inside the field, so that a ball in the box has surely not left it.
  clearBox.left = std::max(static_cast<float>(kCell * left) + kFieldLeft, kFieldEdgeLeft);
  clearBox.right = std::min(static_cast<float>(kCell * (right + 1) - size - 1) + kFieldLeft, fieldRight);
  clearBox.top = std::max(static_cast<float>(kCell * top) + kFieldTop, kFieldEdgeTop);
  clearBox.bottom = std::min(static_cast<float>(kCell * (bottom + 1) - size - 1) + kFieldTop, fieldBottom);
  clearBox.size = size;
  clearBox.firstBand = firstBand;
  clearBox.lastBand = lastBand;
  clearBox.stamp = BandStamp(firstBand, lastBand);
}

// Raises the hit flag and notes the block when the enemy touches the block in `cell`.
inline bool Enemy::MeetsBlockIn(std::size_t cell) { return MeetsBlock(grid->At(cell)); }

inline bool Enemy::MeetsBlock(Block* block) {
  if (block == nullptr || !Touches(block)) return false;
  hit = 1;
  hitBlockX = block->PlainX();
  hitBlockY = block->PlainY();
  hitBlockSize = block->PlainSize();
  return true;
}

// The 3 x 3 scan on any grid: cells outside it are skipped.
bool Enemy::ScanCells(int row, int col) {
  const int firstCol = std::max(col - 1, 0);
  const int lastCol = std::min(col + 1, cols - 1);
  for (int r = row - 1; r <= row + 1; ++r) {
    if (r >= 0 && r < rows) {
      const std::size_t line = static_cast<std::size_t>(r) * cols;
      for (int c = firstCol; c <= lastCol; ++c) {
        if (MeetsBlockIn(line + c)) return true;
      }
    }
    if (hit == 1) return true;
  }
  return false;
}

// The same scan over the filled cells only, as the notes of an in-grid cell
// name them, in the same order. With the hit flag already up the scan ends
// after the first row; without, only a touch ends it early.
bool Enemy::ScanFilled(int row, int col, std::uint16_t filled) {
  constexpr unsigned kFirstRow = 0b111;
  unsigned left = hit == 1 ? filled & kFirstRow : filled;
  const std::size_t corner = static_cast<std::size_t>(row - 1) * cols + col - 1;
  for (; left != 0; left &= left - 1) {
    const unsigned bit = static_cast<unsigned>(std::countr_zero(left));
    if (MeetsBlockIn(corner + bit / 3 * cols + bit % 3)) return true;
  }
  return hit == 1;
}

// At most every second frame; a contact seen meanwhile waits for the next one.
int Enemy::BounceOffBlocks() {
  TestBlocks();
  return 0;
}

void Enemy::TakeRebound() {
  Rebound();
  speed = -speed;
  bounced = 1;
  hit = 0;
}

void Enemy::ReboundHorizontally(float centreX) {
  const int s = hitBlockSize;
  x = hitBlockX + s / 2 < centreX ? hitBlockX + s : hitBlockX - size;
}

void Enemy::ReboundVertically(float centreY) {
  const int s = hitBlockSize;
  y = hitBlockY + s / 2 < centreY ? hitBlockY + s : hitBlockY - size;
}

void Enemy::ReboundByNearerLine(float leftX, float rightX, float topY, float bottomY) {
  const float cx = x + size / 2;
  const float cy = y + size / 2;
  const float toVertical = std::min(cx - leftX, rightX - cx);
  const float toHorizontal = std::min(cy - topY, bottomY - cy);
  if (toVertical < toHorizontal) {
    ReboundHorizontally(cx);
  } else {
    ReboundVertically(cy);
  }
}

// Puts the enemy back against the recorded block, on the side it came from.
void Enemy::Rebound() {
  const float cx = x + size / 2;
  const float cy = y + size / 2;
  if (angle == 0 || angle == pi / 2 || angle == pi || angle == 3 * pi / 2) {
    const float movedX = std::fabs(x - prevX);
    const float movedY = std::fabs(y - prevY);
    if (movedY < movedX) {
      ReboundHorizontally(cx);
    } else if (movedY > movedX) {
      ReboundVertically(cy);
    } else if (movedX * movedY != 0) {
      x = prevX;
      y = prevY;
    } else {
      ReboundHorizontally(cx);
    }
  } else if (const StageRules::ReboundLines& lines = StageRules::For(stageNo).reboundLines; lines.present) {
    if (x < lines.horizontalLeftOf) {
      ReboundHorizontally(cx);
    } else {
      ReboundByNearerLine(lines.x0, lines.x1, lines.y0, lines.y1);
    }
  }
}

// ---- drawing

// Puffs not laid yet would otherwise show at the world origin.
void Enemy::LaySmokePuffsOnStart() {
  for (int i = 0; i < 3; ++i) {
    trailX[i] = x + kPuffOffset[i];
    trailY[i] = y + kPuffOffset[i];
  }
}

void Enemy::DrawSmokeTrail() {
  for (int i = 0; i < 3; ++i) {
    if (trailCount == kPuffPhase[i]) {
      trailX[i] = x + kPuffOffset[i];
      trailY[i] = y + kPuffOffset[i];
    }
  }
  trailCount = (trailCount + 1) % 12;
  for (int i = 0; i < 3; ++i) {
    if (trailCount == kPuffPhase[i]) continue;
    // Age of the puff in frames since it was laid.
    const int age = (trailCount - kPuffPhase[i] + 12) % 12;
    DrawRotaGraph(TruncOrFar(trailX[i] - scrollX), TruncOrFar(trailY[i] - scrollY), 1.0 - age / 50.0, 0.0,
                  smokeImage, TRUE, FALSE);
  }
}

int Enemy::Draw() {
  if (pattern == kChaserPattern) DrawSmokeTrail();
  if (dimmed == 1) SetDrawBright(80, 80, 80);
  const float sx = x - scrollX;
  const float sy = y - scrollY;
  const bool inside = InPlayArea(sx, sy);
  const int handle = image != nullptr ? *image : -1;
  if (scale == 1) {
    if (inside) DrawGraph(TruncOrFar(sx), TruncOrFar(sy), handle, TRUE);
  } else {
    SetDrawMode(1);
    if (inside) {
      const float grow = (scale - 1) * 10;
      const double drawScale = StageRules::For(stageNo).PictureOf(kind).unscaled ? 1.0 : scale;
      DrawRotaGraph(TruncOrFar(x + 10 + grow - scrollX), TruncOrFar(y + 10 + grow - scrollY), drawScale, 0.0,
                    handle, TRUE, FALSE);
    }
    SetDrawMode(0);
  }
  if (dimmed == 1) SetDrawBright(255, 255, 255);
  return 0;
}

// ---- configuration

int Enemy::SetPlayer(Player* p) {
  player = p;
  return 0;
}

// Cells outside the grid are ignored.
int Enemy::SetBlock(Block* block, int row, int col) {
  if (row < 0 || row >= rows || col < 0 || col >= cols) return 0;
  if (grid != nullptr) grid->Set(static_cast<std::size_t>(row) * cols + col, block);
  return 0;
}

void Enemy::ShareBlocks(const std::shared_ptr<BlockGrid>& shared) {
  if (!shared || shared->Rows() != std::max(rows, 0) || shared->Cols() != std::max(cols, 0)) return;
  blocks = shared;
  grid = blocks.get();
  sharesBlocks = true;
  ForgetBlocks();
}

int Enemy::SetSpeed(float s) {
  speed = s;
  return 0;
}

int Enemy::SetPattern(int p) {
  pattern = p;
  steps = StepRows{};
  return 0;
}

int Enemy::SetScale(float s) {
  scale = s;
  return 0;
}

int Enemy::SetDelay(int d) {
  delay = d;
  return 0;
}

int Enemy::SetLegX0(float dx) { legX[0] = dx; return 0; }
int Enemy::SetLegY0(float dy) { legY[0] = dy; return 0; }
int Enemy::SetLegX1(float dx) { legX[1] = dx; return 0; }
int Enemy::SetLegY1(float dy) { legY[1] = dy; return 0; }
int Enemy::SetLegX2(float dx) { legX[2] = dx; return 0; }
int Enemy::SetLegY2(float dy) { legY[2] = dy; return 0; }
int Enemy::SetLegX3(float dx) { legX[3] = dx; return 0; }
int Enemy::SetLegY3(float dy) { legY[3] = dy; return 0; }
int Enemy::SetLegX4(float dx) { legX[4] = dx; return 0; }
int Enemy::SetLegY4(float dy) { legY[4] = dy; return 0; }

void Enemy::SetVisible(int v) { visible = v; }
void Enemy::SetDimmed(int d) { dimmed = d; }

int Enemy::SetRows(int r) {
  rows = r;
  NoteFieldEdges();
  ForgetBlocks();
  return 0;
}

int Enemy::SetCols(int c) {
  cols = c;
  NoteFieldEdges();
  ForgetBlocks();
  return 0;
}

// Indices outside the tables are ignored.
int Enemy::SetBlackHole(int i, float hx, float hy) {
  if (i < 0 || i >= 20) return 0;
  blackHoleX[i] = hx;
  blackHoleY[i] = hy;
  return 0;
}

int Enemy::SetWhiteHole(int i, float hx, float hy) {
  if (i < 0 || i >= 10) return 0;
  whiteHoleX[i] = hx;
  whiteHoleY[i] = hy;
  return 0;
}

// ---- queries

float Enemy::GetSpeed() const { return speed; }
int Enemy::GetPattern() const { return pattern; }
int Enemy::IsVisible() const { return visible; }
int Enemy::IsDimmed() const { return dimmed; }

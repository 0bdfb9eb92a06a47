/*
 * Takes a snapshot of the balls and blocks out of the game and answers hit and distance questions
 * about UFO positions. ReadBalls and ReadBlocks refresh their halves separately, so a caller can
 * combine balls and blocks from different moments; each rebuilds its own index. Ball queries look
 * up one bucket, chosen by the centre of the UFO's hit circle, and block queries look at the grid
 * cells around the UFO. Both readers set the shared grid size, and a query is only meaningful once
 * the matching reader has run.
 */
#include "WorldFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "enemies/Enemy.h"
#include "game/Game.h"
#include "objects/Block.h"
#include "objects/UfoRules.h"

namespace {

constexpr int kBucket = 64;   // pixels per bucket side
constexpr int kOriginX = 0;   // buckets start at world 0, 0
constexpr int kOriginY = 0;
using ufo_rules::kHitCentre;
using ufo_rules::kUfoRadius;

bool Harmful(const Enemy& enemy) { return enemy.IsVisible() == 1 && ufo_rules::Harms(enemy.GetKind()); }

// The squared distance between the two hit circles' centres, and their reach.
void CircleGap(float ux, float uy, const Ball& ball, double& d2, double& reach) {
  ufo_rules::BallGap(ux, uy, ball.x, ball.y, ball.radius, d2, reach);
}

}  // namespace

void WorldFrame::ReadBalls(const Game& game) {
  balls.clear();
  for (int i = 0; i < Game::kMaxEnemies; ++i) {
    const Enemy* enemy = game.GetEnemy(i);
    if (enemy == nullptr || !Harmful(*enemy)) continue;
    balls.push_back({enemy->GetX(), enemy->GetY(), enemy->GetRadius()});
  }
  rows = game.GetRows();
  cols = game.GetCols();
  IndexBalls();
}

// Row and column are kept as the grid files the block, not worked out from its position, since the
// lookups below search by filed cell.
void WorldFrame::ReadBlocks(const Game& game) {
  blocks.clear();
  rows = game.GetRows();
  cols = game.GetCols();
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const Block* block = game.GetBlockAt(r, c);
      if (block != nullptr) blocks.push_back({block->GetX(), block->GetY(), block->GetSize(), r, c});
    }
  }
  IndexBlocks();
}

int WorldFrame::Bucket(int bx, int by) const { return by * bucketCols + bx; }

void WorldFrame::IndexBalls() {
  // A grid of 30 columns and 20 rows gives 18 by 15 buckets, as 1100 / 64 and 900 / 64 round down
  // to 17 and 14.
  bucketCols = (30 * cols + 200) / kBucket + 1;
  bucketRows = (30 * rows + 300) / kBucket + 1;
  const std::size_t count = static_cast<std::size_t>(bucketCols) * static_cast<std::size_t>(bucketRows);
  // The index is one flat list: bucket b owns ballList from ballStart[b] up to ballStart[b + 1].
  // The extra entry closes the last bucket.
  ballStart.assign(count + 1, 0);
  // Each ball covers the buckets of UFO-centre points that could touch it.
  auto span = [&](const Ball& ball, int& x0, int& x1, int& y0, int& y1) {
    const double cx = ball.x + kHitCentre + ball.radius;
    const double cy = ball.y + kHitCentre + ball.radius;
    // Widened by kNear so that a single bucket lists every ball NearClearance has to see, not just
    // those that touch, with one pixel to spare.
    const double reach = kUfoRadius + ball.radius + kNear + 1.0;
    // The clamp files a ball beyond the indexed area under the edge buckets, which keeps the
    // writes below in range.
    x0 = std::clamp(static_cast<int>(std::floor((cx - reach - kOriginX) / kBucket)), 0, bucketCols - 1);
    x1 = std::clamp(static_cast<int>(std::floor((cx + reach - kOriginX) / kBucket)), 0, bucketCols - 1);
    y0 = std::clamp(static_cast<int>(std::floor((cy - reach - kOriginY) / kBucket)), 0, bucketRows - 1);
    y1 = std::clamp(static_cast<int>(std::floor((cy + reach - kOriginY) / kBucket)), 0, bucketRows - 1);
  };
  for (const Ball& ball : balls) {
    int x0, x1, y0, y1;
    span(ball, x0, x1, y0, y1);
    for (int by = y0; by <= y1; ++by) {
      // Counted one place further on, so that the running sum turns counts into starts: counts 2,
      // 0, 3 are stored as 0, 2, 0, 3 and become 0, 2, 2, 5.
      for (int bx = x0; bx <= x1; ++bx) ++ballStart[static_cast<std::size_t>(Bucket(bx, by)) + 1];
    }
  }
  for (std::size_t i = 1; i <= count; ++i) ballStart[i] += ballStart[i - 1];
  ballList.assign(ballStart[count], 0);
  // A moving write position per bucket; ballStart itself must stay as it is for the queries.
  std::vector<std::uint32_t> fill(ballStart.begin(), ballStart.end() - 1);
  for (std::uint32_t k = 0; k < balls.size(); ++k) {
    int x0, x1, y0, y1;
    // Has to give the same buckets as in the counting pass, or entries would run into the next
    // bucket's part.
    span(balls[k], x0, x1, y0, y1);
    for (int by = y0; by <= y1; ++by) {
      for (int bx = x0; bx <= x1; ++bx) ballList[fill[static_cast<std::size_t>(Bucket(bx, by))]++] = k;
    }
  }
}

// The cell table stays allocated from frame to frame; only the cells filled last time are emptied.
void WorldFrame::IndexBlocks() {
  const std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
  if (cellBlock.size() != cells) {
    cellBlock.assign(cells, 0);
  } else {
    // Cells are remembered as flat indices, so this also works when 20 by 30 turns into 30 by 20
    // and the table keeps its size.
    for (std::size_t cell : filledCells) cellBlock[cell] = 0;
  }
  filledCells.clear();
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    const std::size_t cell = static_cast<std::size_t>(blocks[k].row * cols + blocks[k].col);
    cellBlock[cell] = static_cast<std::int32_t>(k + 1);
    filledCells.push_back(cell);
  }
}

// A UFO centre at x = 130 falls in bucket column 2.
bool WorldFrame::BucketOf(float ux, float uy, std::size_t& bucket) const {
  const double cx = static_cast<double>(ux) + kHitCentre + kUfoRadius;
  const double cy = static_cast<double>(uy) + kHitCentre + kUfoRadius;
  // Rounded down before the cast: a centre at -0.5 becomes column -1 and is refused, where a plain
  // cast would give column 0.
  const int bx = static_cast<int>(std::floor((cx - kOriginX) / kBucket));
  const int by = static_cast<int>(std::floor((cy - kOriginY) / kBucket));
  if (bx < 0 || by < 0 || bx >= bucketCols || by >= bucketRows) return false;
  bucket = static_cast<std::size_t>(Bucket(bx, by));
  return true;
}

double WorldFrame::NearClearance(float ux, float uy) const {
  std::size_t bucket = 0;
  // Outside the index the full scan answers instead, cut to the same upper limit.
  if (balls.empty() || !BucketOf(ux, uy, bucket)) return std::min(kNear, Clearance(ux, uy));
  double best = kNear;
  for (std::uint32_t i = ballStart[bucket]; i < ballStart[bucket + 1]; ++i) {
    double d2, reach;
    CircleGap(ux, uy, balls[ballList[i]], d2, reach);
    // Comparing squares saves the root for balls that are no nearer. With reach 20 and best 16, a
    // ball 30 pixels away passes (900 < 1296) and lowers best to 10.
    if (d2 < (reach + best) * (reach + best)) best = std::sqrt(d2) - reach;
  }
  return best;
}

bool WorldFrame::HitsBall(float ux, float uy) const {
  if (balls.empty()) return false;
  std::size_t bucket = 0;
  if (!BucketOf(ux, uy, bucket)) {
    // Outside the index (never inside a stage): test every ball.
    for (const Ball& ball : balls) {
      double d2, reach;
      CircleGap(ux, uy, ball, d2, reach);
      // Circles that just touch already count as a hit, as in the indexed test below.
      if (d2 <= reach * reach) return true;
    }
    return false;
  }
  for (std::uint32_t i = ballStart[bucket]; i < ballStart[bucket + 1]; ++i) {
    double d2, reach;
    CircleGap(ux, uy, balls[ballList[i]], d2, reach);
    if (d2 <= reach * reach) return true;
  }
  return false;
}

// Goes through all balls without the index, so it is exact at any distance but slower than
// NearClearance. Without balls the result is infinity.
double WorldFrame::Clearance(float ux, float uy) const {
  double best = std::numeric_limits<double>::infinity();
  for (const Ball& ball : balls) {
    double d2, reach;
    CircleGap(ux, uy, ball, d2, reach);
    best = std::min(best, std::sqrt(d2) - reach);
  }
  return best;
}

// Probes the top-left and the bottom-right corner of the UFO's square, each with the cells around
// it.
bool WorldFrame::HitsBlock(float ux, float uy) const {
  return HitsBlockNear(ux, uy, ux, uy) || HitsBlockNear(ux, uy, ux + ufo_rules::kUfoSize, uy + ufo_rules::kUfoSize);
}

// The cells around one probe corner, as the UFO looks its blocks up.
bool WorldFrame::HitsBlockNear(float ux, float uy, float probeX, float probeY) const {
  // The cast cuts towards zero, so a probe less than one cell above the field still gives row 0.
  // Rows and columns beyond the grid are skipped in the loops.
  const int row = static_cast<int>(probeY - ufo_rules::kFieldTop) / ufo_rules::kCell;
  const int col = static_cast<int>(probeX - ufo_rules::kFieldLeft) / ufo_rules::kCell;
  for (int r = row - 1; r <= row + 1; ++r) {
    if (r < 0 || r >= rows) continue;
    for (int c = col - 1; c <= col + 1; ++c) {
      if (c < 0 || c >= cols) continue;
      const std::int32_t k = cellBlock[static_cast<std::size_t>(r * cols + c)];
      if (k == 0) continue;
      const FiledBlock& b = blocks[static_cast<std::size_t>(k - 1)];
      // The probe only picks the cells; the test itself takes the whole UFO at its real position.
      if (ufo_rules::HitsBlock(ux, uy, b.x, b.y, b.size)) return true;
    }
  }
  return false;
}

float WorldFrame::BlockGap(float ux, float uy) const {
  const int row = static_cast<int>(uy - ufo_rules::kFieldTop) / ufo_rules::kCell;
  const int col = static_cast<int>(ux - ufo_rules::kFieldLeft) / ufo_rules::kCell;
  float gap = kBlockFar;
  // Reaches one cell further down and right than up and left, because the UFO extends that way
  // from its top-left corner.
  for (int r = std::max(row - 1, 0); r <= std::min(row + 2, rows - 1); ++r) {
    for (int c = std::max(col - 1, 0); c <= std::min(col + 2, cols - 1); ++c) {
      const std::int32_t k = cellBlock[static_cast<std::size_t>(r * cols + c)];
      if (k == 0) continue;
      const FiledBlock& b = blocks[static_cast<std::size_t>(k - 1)];
      const float size = static_cast<float>(b.size);
      // The larger of the gaps along the two axes, not the straight-line distance: a block 12
      // pixels to the right and 5 below is 12 apart. It is negative only when the squares overlap
      // on both axes.
      const float apart = std::max(std::max(b.x - (ux + ufo_rules::kUfoSize), ux - (b.x + size)),
                                   std::max(b.y - (uy + ufo_rules::kUfoSize), uy - (b.y + size)));
      gap = std::min(gap, apart);
    }
  }
  return gap;
}

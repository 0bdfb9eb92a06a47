#include "objects/Player.h"

#include <array>

#include "app/Key.h"
#include "enemies/Enemy.h"
#include "enemies/NearBalls.h"
#include "stage/StageRules.h"
#include "objects/Block.h"
#include "objects/UfoRules.h"
#include "platform/Platform.h"

namespace {

using ufo_rules::kCell;
using ufo_rules::kFieldLeft;
using ufo_rules::kFieldTop;
using ufo_rules::kHomeOffsetX;
using ufo_rules::kHomeOffsetY;
constexpr int kTrailCycle = 30;

// Every goal cell's index, in order (a table: not every standard library has views::iota).
constexpr auto kEveryGoalCell = [] {
  std::array<int, Player::kGoalCount> indexes{};
  for (int i = 0; i < Player::kGoalCount; ++i) indexes[static_cast<std::size_t>(i)] = i;
  return indexes;
}();

}  // namespace

Player::Player(int stageNo) : stageNo(stageNo) {
  size = ufo_rules::kUfoSize;
  radius = ufo_rules::kUfoRadius;
}

// The puff picture is the UFO's own (it loads it), so it goes with the UFO.
Player::~Player() {
  if (effectImage > 0) DeleteGraph(effectImage);
}

// ---- set-up

int Player::LoadEffectImage() {
  if (effectImage > 0) DeleteGraph(effectImage);
  effectImage = LoadGraph("data/エフェクト/光1.png", 0);
  return 0;
}

int Player::Initialize() {
  const int r = rows > 0 ? rows : 0;
  const int c = cols > 0 ? cols : 0;
  blocks.assign(static_cast<std::size_t>(r), std::vector<Block*>(static_cast<std::size_t>(c), nullptr));
  x = homeX + kHomeOffsetX;
  y = homeY + kHomeOffsetY;
  // Puffs not yet dropped start on the UFO, not at the world origin, which
  // would show them in the screen's top-left corner for the first frames.
  DropPuff(0);
  DropPuff(1);
  DropPuff(2);
  UpdateScroll();
  return 0;
}

// Keeps the UFO's corner at the middle of the field, (510, 400) on screen,
// without showing anything outside the stage. Small stages never scroll.
int Player::UpdateScroll() {
  scrollX = 0;
  scrollY = 0;
  if (rows <= 20) return 0;
  if (x > 510) scrollX = x - 510;
  if (x >= kCell * cols - 390) scrollX = static_cast<float>(kCell * (cols - 30));
  if (y > 400) scrollY = y - 400;
  if (y >= kCell * rows - 200) scrollY = static_cast<float>(kCell * (rows - 20));
  return 0;
}

// ---- one frame

int Player::Update() {
  ufo_rules::AdvanceWarpTimer(warpLock, warpTimer);
  if (!ufo_rules::WarpFrozen(warpTimer)) {
    ReadInput();
    ComputeDirection();
    ComputeVelocity();
    Move();
  }
  HitEnemies();
  HitBlocks();
  if (hit == 1) {
    hit = 0;
    return -1;
  }
  return CheckGoalCells();
}

int Player::CheckGoalCells() {
  return ufo_rules::TouchGoalCells(goals, kEveryGoalCell, x, y, warpLock, warpTimer) ? 1 : 0;
}

int Player::ReadInput() {
  slowFactor = 0.0f;
  right = left = up = down = boost = 0;
  if (key == nullptr) return 0;
  auto held = [this](int pad) { return key->CheckStatePad(pad) != 0 ? 1 : 0; };
  right = held(key->GetRightPad());
  left = held(key->GetLeftPad());
  up = held(key->GetUpPad());
  down = held(key->GetDownPad());
  boost = held(key->GetZPad());
  if (held(key->GetXPad()) == 1) slowFactor = 1.0f;
  return 0;
}

int Player::ComputeDirection() {
  direction = ufo_rules::DirectionOf(right == 1, left == 1, up == 1, down == 1);
  return 0;
}

int Player::ComputeVelocity() {
  boost = boost == 1 ? 2 : 1;
  slowFactor = slowFactor == 1.0f ? 0.5f : 1.0f;
  ufo_rules::Velocity v = ufo_rules::Steer(direction, boost == 2, slowFactor == 0.5f);
  if (StageRules::For(stageNo).holes) ufo_rules::AddHolePull(x, y, blackHoleX, blackHoleY, kBlackHoleCount, v);
  vx = v.x;
  vy = v.y;
  return 0;
}

int Player::Move() {
  x += vx;
  y += vy;
  ufo_rules::ClampToField(x, y, rows, cols);
  UpdateScroll();
  return 0;
}

// ---- hit tests

// Circles around the corner plus radius of both objects; some kinds never hurt.
// The balls near the UFO, when listed, hold every ball it can meet.
int Player::HitEnemies() {
  const auto meets = [this](const Enemy* e) {
    if (e == nullptr || e->PlainVisible() != 1 || !ufo_rules::Harms(e->PlainKind())) return false;
    const float bx = e->PlainX();
    const float by = e->PlainY();
    const int radius = e->PlainRadius();
    if (ufo_rules::SurelyFarOff(x, y, bx, by, radius) || ufo_rules::BallFarOff(x, y, bx, by, radius)) return false;
    return ufo_rules::HitsBall(x, y, bx, by, radius);
  };
  bool met = false;
  if (nearBalls != nullptr && nearBalls->CoversUfo(x, y)) {
    for (auto e = nearBalls->begin(); e != nearBalls->end() && !met; ++e) met = meets(*e);
  } else {
    for (int i = 0; i < enemySlots && !met; ++i) met = meets(enemies[i]);
  }
  if (met) hit = 1;
  return 0;
}

// Probes the cells around the top-left and the bottom-right corner: at most
// 18 cells, since a block is always filed within one cell of where it is.
int Player::HitBlocks() {
  if (HitsBlockNear(x, y) || HitsBlockNear(x + size, y + size)) hit = 1;
  return 0;
}

bool Player::HitsBlockNear(float probeX, float probeY) const {
  const int row = static_cast<int>(probeY - kFieldTop) / kCell;
  const int col = static_cast<int>(probeX - kFieldLeft) / kCell;
  const int gridRows = static_cast<int>(blocks.size());
  for (int r = row - 1; r <= row + 1; ++r) {
    if (r < 0 || r >= gridRows) continue;
    const int gridCols = static_cast<int>(blocks[static_cast<std::size_t>(r)].size());
    for (int c = col - 1; c <= col + 1; ++c) {
      if (c < 0 || c >= gridCols) continue;
      Block* b = blocks[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (b == nullptr) continue;
      if (ufo_rules::HitsBlock(x, y, b->GetX(), b->GetY(), b->GetSize())) return true;
    }
  }
  return false;
}

// ---- drawing

int Player::Draw() {
  if (trailCount % 10 == 0) DropPuff(trailCount / 10);
  trailCount += 1;
  if (trailCount == kTrailCycle) trailCount = 0;
  const int n = trailCount;
  if (n != 0) DrawPuff(0, 1.0 - n / 30.0);
  if (n != 10) DrawPuff(1, 1.0 - (n < 10 ? n + 20 : -10) / 30.0);
  if (n != 20) DrawPuff(2, 1.0 - (n < 20 ? n + 10 : -20) / 30.0);
  if (image != nullptr) {
    DrawGraph(static_cast<int>(x - scrollX), static_cast<int>(y - scrollY), *image, TRUE);
  }
  return 0;
}

// Puff i is left behind at the UFO's corner plus 7, 5 or 10 on both axes.
int Player::DropPuff(int i) {
  static constexpr float kPuffOffset[3] = {7, 5, 10};
  trailX[i] = x + kPuffOffset[i];
  trailY[i] = y + kPuffOffset[i];
  return 0;
}

int Player::DrawPuff(int i, double scale) {
  DrawRotaGraph(static_cast<int>(trailX[i] - scrollX), static_cast<int>(trailY[i] - scrollY), scale, 0.0,
                effectImage, TRUE, FALSE);
  return 0;
}

// ---- configuration

int Player::SetKey(Key* k) {
  key = k;
  return 0;
}

int Player::SetEnemy(Enemy* e, int i) {
  if (i < 0 || i >= kEnemyCount) return 0;
  enemies[i] = e;
  if (e != nullptr && i >= enemySlots) enemySlots = i + 1;
  return 0;
}

int Player::SetBlock(Block* b, int r, int c) {
  if (r < 0 || c < 0 || r >= static_cast<int>(blocks.size())) return 0;
  auto& line = blocks[static_cast<std::size_t>(r)];
  if (c < static_cast<int>(line.size())) line[static_cast<std::size_t>(c)] = b;
  return 0;
}

int Player::SetStart(int sx, int sy, int i) {
  if (i < 0 || i >= kStartCount) return 0;
  startX[i] = sx;
  startY[i] = sy;
  return 0;
}

int Player::SetGoal(int gx, int gy, int i) {
  if (i < 0 || i >= kGoalCount) return 0;
  goals[i].x = gx;
  goals[i].y = gy;
  return 0;
}

int Player::SetGoalLink(int link, int i) {
  if (i >= 0 && i < kGoalCount) goals[i].link = link;
  return 0;
}

int Player::SetRows(int r) {
  rows = r;
  return 0;
}

int Player::SetCols(int c) {
  cols = c;
  return 0;
}

int Player::SetBlackHole(int i, float hx, float hy) {
  if (i < 0 || i >= kBlackHoleCount) return 0;
  blackHoleX[i] = hx;
  blackHoleY[i] = hy;
  return 0;
}

int Player::SetWhiteHole(int i, float hx, float hy) {
  if (i < 0 || i >= kWhiteHoleCount) return 0;
  whiteHoleX[i] = hx;
  whiteHoleY[i] = hy;
  return 0;
}

float Player::GetScrollX() const { return scrollX; }

float Player::GetScrollY() const { return scrollY; }

#pragma once
// One enemy test rig: a ball opened up for the tests, the stage row it is
// built from, a fixture on the deterministic platform in a scratch folder, and
// the stepping rig of the motion-pattern tests.

#include <array>
#include <memory>

#include "enemies/Enemy.h"
#include "objects/BlockGrid.h"
#include "objects/Player.h"
#include "support/ScratchTest.h"

namespace enemy_rig {

// Opens the enemy's inner state to the tests.
class Probe : public Enemy {
 public:
  using Enemy::Enemy;
  using Enemy::active;
  using Enemy::angle;
  using Enemy::bounced;
  using Enemy::clock;
  using Enemy::counter;
  using Enemy::hit;
  using Enemy::prevX;
  using Enemy::prevY;
  using Enemy::pullX;
  using Enemy::pullY;
  using Enemy::size;
  using Enemy::speed;
  using Enemy::startX;
  using Enemy::startY;
  using Enemy::x;
  using Enemy::y;
};

// A stage row; the row gives the ball's centre. The first seven fields can be
// given in order.
struct Row {
  int pattern = 0;
  float speed = 0;
  float centreX = 400;
  float centreY = 400;
  int stage = 2;
  int rows = 20;
  int cols = 30;
  float scale = 1;
  int delay = 0;
  std::shared_ptr<BlockGrid> grid = nullptr;  // shared with other balls when set
};

inline std::unique_ptr<Probe> MakeEnemy(const Row& row) {
  auto e = std::make_unique<Probe>(row.stage);
  e->SetKind(0);
  e->SetX(row.centreX);
  e->SetY(row.centreY);
  e->SetSpeed(row.speed);
  e->SetPattern(row.pattern);
  e->SetScale(row.scale);
  e->SetDelay(row.delay);
  e->SetRows(row.rows);
  e->SetCols(row.cols);
  if (row.grid) e->ShareBlocks(row.grid);
  e->Initialize();
  return e;
}

class EnemyFixture : public ScratchTest {
 protected:
  explicit EnemyFixture(std::uint32_t seed = 7) : ScratchTest(seed) {}
};

// ---- for the motion-pattern tests: one enemy on a 40 x 60 stage with a UFO
// parked somewhere. The rig's constructor takes the enemy through its
// appearance frame, so Step(k) runs k pattern steps (the last of them with
// clock k - 1 unless the enemy went back to its start).

struct PatternRow {
  int pattern = 0;
  float speed = 1;
  int stage = 41;
  float centreX = 1000;  // the stage row gives the ball's centre
  float centreY = 700;
  float scale = 1;
  std::array<float, 10> legs{};  // dx0, dy0, dx1, dy1, ... dx4, dy4
  float playerX = 200;           // far from every enemy, outside the guard's zone
  float playerY = 200;
};

class Rig {
 public:
  explicit Rig(const PatternRow& s) : player(s.stage), enemy(s.stage) {
    player.SetX(s.playerX);
    player.SetY(s.playerY);
    enemy.SetX(s.centreX);
    enemy.SetY(s.centreY);
    enemy.SetSpeed(s.speed);
    enemy.SetPattern(s.pattern);
    enemy.SetScale(s.scale);
    enemy.SetDelay(0);
    const std::array<float, 10>& l = s.legs;
    enemy.SetLegX0(l[0]);
    enemy.SetLegY0(l[1]);
    enemy.SetLegX1(l[2]);
    enemy.SetLegY1(l[3]);
    enemy.SetLegX2(l[4]);
    enemy.SetLegY2(l[5]);
    enemy.SetLegX3(l[6]);
    enemy.SetLegY3(l[7]);
    enemy.SetLegX4(l[8]);
    enemy.SetLegY4(l[9]);
    enemy.SetRows(40);
    enemy.SetCols(60);
    enemy.Initialize();
    enemy.SetPlayer(&player);
    startX = enemy.GetX();
    startY = enemy.GetY();
    enemy.Update(0, now);  // the appearance frame: no motion yet
  }

  // Runs `steps` frames, the stage clock moving `msPerStep` each frame.
  void Step(int steps, int msPerStep = 16) {
    for (int i = 0; i < steps; ++i) {
      now += msPerStep;
      enemy.Update(0, now);
    }
  }

  // One frame at the given stage-clock reading (ms since play began).
  void StepAt(int elapsed) {
    now = elapsed;
    enemy.Update(0, now);
  }

  float DX() const { return enemy.GetX() - startX; }
  float DY() const { return enemy.GetY() - startY; }

  Player player;
  Enemy enemy;
  float startX = 0;
  float startY = 0;
  int now = 0;
};

class MotionPatterns : public EnemyFixture {
 protected:
  MotionPatterns() : EnemyFixture(1) {}
};

}  // namespace enemy_rig

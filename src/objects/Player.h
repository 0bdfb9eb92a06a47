#pragma once
// The UFO the player steers: eight-way input through the Key, a fixed speed
// with no inertia, the stage bounds, the scroll position of the whole stage,
// hit tests against enemies and blocks, goal and warp cells, and its trail.

#include <vector>

#include "objects/Object.h"
#include "objects/UfoRules.h"

class Block;
class Enemy;
class Key;
class NearBalls;

class Player : public Object {
 public:
  static constexpr int kGoalCount = 50;
  static constexpr int kStartCount = 50;
  static constexpr int kEnemyCount = 700;
  static constexpr int kBlackHoleCount = 20;
  static constexpr int kWhiteHoleCount = 10;

  explicit Player(int stageNo);

  // ---- lifetime and drawing
  ~Player() override;
  int Draw() override;

  // ---- set-up and per-frame steps
  virtual int LoadEffectImage();
  virtual int Initialize();
  virtual int UpdateScroll();
  virtual int Update();  // -1 hit, 1 goal reached, 0 otherwise
  virtual int ReadInput();
  virtual int ComputeDirection();
  virtual int ComputeVelocity();
  virtual int Move();
  virtual int HitEnemies();
  virtual int HitBlocks();

  // ---- configuration by the Game
  virtual int SetKey(Key* k);
  virtual int SetEnemy(Enemy* e, int i);
  // The Game's list of the balls near the UFO, which the ball test then reads
  // instead of every ball while it covers the UFO.
  void SetNearBalls(const NearBalls* near) { nearBalls = near; }
  virtual int SetBlock(Block* b, int r, int c);
  virtual int SetStart(int sx, int sy, int i);
  virtual int SetGoal(int gx, int gy, int i);
  virtual int SetGoalLink(int link, int i);
  virtual int SetRows(int r);
  virtual int SetCols(int c);
  virtual int SetBlackHole(int i, float hx, float hy);
  virtual int SetWhiteHole(int i, float hx, float hy);

  // ---- the scroll position for the Game
  virtual float GetScrollX() const;
  virtual float GetScrollY() const;

 protected:
  int stageNo;
  int right = 0;
  int left = 0;
  int up = 0;
  int down = 0;
  int boost = 0;
  float slowFactor = 0.0f;
  int direction = 0;
  float vx = 0.0f;
  float vy = 0.0f;
  int trailCount = 0;
  int warpLock = 0;
  int warpTimer = 0;
  float blackHoleX[kBlackHoleCount] = {};
  float blackHoleY[kBlackHoleCount] = {};
  float whiteHoleX[kWhiteHoleCount] = {};
  float whiteHoleY[kWhiteHoleCount] = {};
  int startX[kStartCount] = {};
  int startY[kStartCount] = {};
  ufo_rules::GoalCell goals[kGoalCount] = {};
  int rows = 20;
  int cols = 30;
  int effectImage = -1;
  Key* key = nullptr;
  Enemy* enemies[kEnemyCount] = {};
  int enemySlots = 0;  // the slots from here on have never held an enemy
  const NearBalls* nearBalls = nullptr;
  std::vector<std::vector<Block*>> blocks;

 private:
  int CheckGoalCells();
  bool HitsBlockNear(float probeX, float probeY) const;
  int DropPuff(int i);
  int DrawPuff(int i, double scale);
};

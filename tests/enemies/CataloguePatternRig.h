#pragma once
// A small rig for the motion-pattern tests: one enemy on a 40 x 60 stage with a
// UFO parked somewhere, on the deterministic platform. The rig's constructor
// takes the enemy through its appearance frame, so Step(k) runs k pattern steps
// (the last of them with clock k - 1 unless the enemy went back to its start).

#include <gtest/gtest.h>

#include <array>

#include "enemies/Enemy.h"
#include "objects/Player.h"
#include "platform/Deterministic.h"
#include "platform/Platform.h"
#include "platform/PlatformMode.h"

namespace patterns_rig {

struct EnemyRow {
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
  explicit Rig(const EnemyRow& s) : player(s.stage), enemy(s.stage) {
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

// Every pattern test runs on the deterministic platform.
class MotionPatterns : public testing::Test {
 protected:
  void SetUp() override {
    SetPlatformMode(PlatformMode::Deterministic);
    det::Reset(1);
    ASSERT_EQ(DxLib_Init(), 0);
  }
  void TearDown() override { DxLib_End(); }
};

}  // namespace patterns_rig

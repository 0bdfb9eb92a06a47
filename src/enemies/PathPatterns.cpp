// Enemies that walk a closed path of straight legs.
#include "enemies/Enemy.h"

bool Enemy::MoveWalkedPath(int /*startTime*/, int /*now*/) { return false; }

void Enemy::WalkLegs(const float* /*legsX*/, const float* /*legsY*/, int /*n*/, float /*s*/) {}

void Enemy::EnterLeg(int /*newLeg*/, bool /*wrapped*/) {}

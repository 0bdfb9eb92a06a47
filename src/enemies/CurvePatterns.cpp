// Enemies that trace closed curves, waves and spirals, hop, drop or guard.
#include "enemies/Enemy.h"

bool Enemy::MoveCurve(int /*startTime*/, int /*now*/) { return false; }

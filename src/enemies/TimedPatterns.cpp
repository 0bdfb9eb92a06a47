// Enemies that blink, follow the stage clock, pulsate or shuttle.
#include "enemies/Enemy.h"

bool Enemy::MoveTimed(int /*startTime*/, int /*now*/) { return false; }

#include "game/ClockWarning.h"

#include <cmath>

#include "platform/Platform.h"

ClockWarning::~ClockWarning() { Release(); }

void ClockWarning::Load() { LoadDivGraph("data/背景/数字2赤.png", 10, 10, 1, 54, 76, redDigits, 0); }

void ClockWarning::Release() {
  for (int& handle : redDigits) {
    DeleteGraph(handle);
    handle = -1;
  }
}

// The clock counts down, so a second's first half has the larger fractions.
bool ClockWarning::Warns(float remaining) {
  if (!(remaining > 0.0f && remaining < kWarnSeconds)) return false;
  return remaining - std::floor(remaining) >= 0.5f;
}

const int* ClockWarning::Digits(float remaining, const int* plain) const {
  return Warns(remaining) ? redDigits : plain;
}

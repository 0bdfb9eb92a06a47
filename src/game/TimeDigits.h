#pragma once
// The remaining time as the display shows it: hundreds, tens, units and
// tenths of a second, each cut toward zero.

struct TimeDigits {
  int hundreds = 0;
  int tens = 0;
  int units = 0;
  int tenths = 0;

  static TimeDigits Of(float remaining);
};

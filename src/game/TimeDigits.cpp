/*
 * Peels digits off from the hundreds down, subtracting those already found: 123.5 gives 1, 2, 3,
 * 5.
 */
#include "game/TimeDigits.h"

TimeDigits TimeDigits::Of(float r) {
  TimeDigits d;
  d.hundreds = static_cast<int>(r / 100);
  d.tens = static_cast<int>((r - 100 * d.hundreds) / 10);
  d.units = static_cast<int>(r - 100 * d.hundreds - 10 * d.tens);
  d.tenths = static_cast<int>(10 * r - 1000 * d.hundreds - 100 * d.tens - 10 * d.units);
  return d;
}

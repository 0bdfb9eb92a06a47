/*
 * Turns field text into numbers that are always defined: an invalid field index or text without a
 * number gives 0 (plus any offset), and values out of range stop at the nearest limit.
 */
#include "stage/Record.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

bool ValidField(int field) { return field >= 0 && field < Record::kMaxFields; }

int SaturatedInt(double value) {
  // Casting NaN or an out-of-range double to int is undefined, so those cases leave before the
  // cast; -2.7 becomes -2.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

double ParseDouble(const char* text) { return std::strtod(text, nullptr); }

}  // namespace

int Record::AsInt(int field) const {
  if (!ValidField(field)) return 0;
  const long value = std::strtol(text[field], nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

float Record::AsFloat(int field) const { return AsFloatPlus(field, 0.0); }

float Record::AsFloatPlus(int field, double offset) const {
  if (!ValidField(field)) return 0;
  const double parsed = ParseDouble(text[field]);
  // NaN is replaced before the offset is added, so "nan" with offset 60 gives 60.
  const double value = (std::isnan(parsed) ? 0.0 : parsed) + offset;
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}

int Record::AsTruncatedInt(int field) const {
  if (!ValidField(field)) return 0;
  return SaturatedInt(ParseDouble(text[field]));
}

#pragma once
// The fields of one stage-file record as text, with the number conversions
// the stage files use. Each field holds at most kFieldBytes bytes.

class Record {
 public:
  static constexpr int kMaxFields = 17;
  static constexpr int kFieldBytes = 9;

  // As atoi: leading blanks, optional sign, digits; 0 when there are none.
  int AsInt(int field) const;
  // As atof; values beyond a float's range saturate and NaN reads as 0.
  float AsFloat(int field) const;
  // As atof plus `offset`, added in double precision before the result is
  // rounded to a float (a rounded field plus the offset can land one step off).
  float AsFloatPlus(int field, double offset) const;
  // As atof, then truncated toward zero; saturates at the int range.
  int AsTruncatedInt(int field) const;

  char text[kMaxFields][kFieldBytes + 1] = {};
};

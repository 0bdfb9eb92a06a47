#pragma once
// The clock's digits in the last seconds of a stage's time: red, blinking once
// a second (red for the first half of each second, the usual colour for the
// second half), so a time-out never comes unannounced.

class ClockWarning {
 public:
  static constexpr float kWarnSeconds = 5.0f;

  ClockWarning() = default;
  ClockWarning(const ClockWarning&) = delete;
  ClockWarning& operator=(const ClockWarning&) = delete;
  ~ClockWarning();

  void Load();
  void Release();
  // Whether `remaining` seconds on the clock show in red.
  static bool Warns(float remaining);
  // The ten digit pictures to show `remaining` with: the red ones or `plain`.
  const int* Digits(float remaining, const int* plain) const;

 private:
  int redDigits[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

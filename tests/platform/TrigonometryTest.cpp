/*
 * Holds the platform's sine and cosine against the long double functions, over many repeatable
 * random inputs. Floats must match the rounded reference exactly, doubles may differ by one step,
 * and special inputs are checked by hand-written cases.
 */
#include "platform/Trigonometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace {

// The x87 long double functions of the desktop C library serve as the exact reference.
float Rounded(long double v) { return static_cast<float>(v); }

// Counts the representable doubles between two values. Negative bit patterns are flipped so that
// integer order follows numeric order: -0.0 becomes 0, the same as +0.0, and the smallest negative
// becomes -1. For results within -1 to 1 the difference cannot overflow.
std::int64_t UlpsApart(double a, double b) {
  std::int64_t ia = 0;
  std::int64_t ib = 0;
  std::memcpy(&ia, &a, sizeof a);
  std::memcpy(&ib, &b, sizeof b);
  if (ia < 0) ia = std::numeric_limits<std::int64_t>::min() - ia;
  if (ib < 0) ib = std::numeric_limits<std::int64_t>::min() - ib;
  return ia > ib ? ia - ib : ib - ia;
}

TEST(Trigonometry, FloatsAreCorrectlyRoundedOverTheGamesRange) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> any(-2000.0f, 2000.0f);
  for (int i = 0; i < 200000; ++i) {
    const float x = i < 1000 ? static_cast<float>(i) * 0.7853982f : any(random);  // multiples of pi/4 too
    ASSERT_EQ(platform::Sin(x), Rounded(sinl(x))) << x;
    ASSERT_EQ(platform::Cos(x), Rounded(cosl(x))) << x;
  }
}

TEST(Trigonometry, DoublesStayWithinOneUlp) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> any(-1e5, 1e5);
  for (int i = 0; i < 200000; ++i) {
    const double x = any(random);
    ASSERT_LE(UlpsApart(platform::Sin(x), static_cast<double>(sinl(x))), 1) << x;
    ASSERT_LE(UlpsApart(platform::Cos(x), static_cast<double>(cosl(x))), 1) << x;
  }
}

TEST(Trigonometry, EdgesOfTheDomain) {
  struct Case {
    double x;
    double sin;
    double cos;
  };
  // For 1e-9 the cubic term of the sine is about 1.7e-28, far below half a step, so the sine is
  // the input itself.
  const Case cases[] = {
      {0.0, 0.0, 1.0},
      {1e-300, 1e-300, 1.0},
      {-1e-9, -1e-9, 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::Sin(c.x), c.sin) << c.x;
    EXPECT_EQ(platform::Cos(c.x), c.cos) << c.x;
  }
  // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign needs its own check.
  EXPECT_TRUE(std::signbit(platform::Sin(-0.0)));
  const double notFinite[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
  for (double x : notFinite) {
    EXPECT_TRUE(std::isnan(platform::Sin(x))) << x;
    EXPECT_TRUE(std::isnan(platform::Cos(x))) << x;
    EXPECT_TRUE(std::isnan(platform::Sin(static_cast<float>(x)))) << x;
  }
}

}  // namespace

// Platform layer: contract.
#include "platform/Trigonometry.h"

#include <cstdint>
#include <cstring>

// Plain IEEE double +, -, * only (this file is built without contraction into fused
// multiply-adds), so every target computes the same bits.
namespace platform {

namespace {

// |x| in the high word's terms: sign bit cleared.
std::uint32_t HighWord(double x) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  return static_cast<std::uint32_t>(bits >> 32) & 0x7fffffffu;
}

constexpr std::uint32_t kQuarterPi = 0x3fe921fb;  // high word of pi/4
constexpr std::uint32_t kNotFinite = 0x7ff00000;

// Minimax polynomials for sine and cosine on [-pi/4, pi/4].
constexpr double kS1 = -1.66666666666666324348e-01;
constexpr double kS2 = 8.33333333332248946124e-03;
constexpr double kS3 = -1.98412698298579493134e-04;
constexpr double kS4 = 2.75573137070700676789e-06;
constexpr double kS5 = -2.50507602534068634195e-08;
constexpr double kS6 = 1.58969099521155010221e-10;
constexpr double kC1 = 4.16666666666666019037e-02;
constexpr double kC2 = -1.38888888888741095749e-03;
constexpr double kC3 = 2.48015872894767294178e-05;
constexpr double kC4 = -2.75573143513906633035e-07;
constexpr double kC5 = 2.08757232129817482790e-09;
constexpr double kC6 = -1.13596475577881948265e-11;

// sin(x + y) for |x| <= pi/4, y the tail of the reduced argument.
double SinKernel(double x, double y) {
  const double z = x * x;
  const double v = z * x;
  const double r = kS2 + z * (kS3 + z * (kS4 + z * (kS5 + z * kS6)));
  return x - ((z * (0.5 * y - v * r) - y) - v * kS1);
}

// cos(x + y) for |x| <= pi/4.
double CosKernel(double x, double y) {
  const double z = x * x;
  const double w = z * z;
  const double r = z * (kC1 + z * (kC2 + z * kC3)) + w * w * (kC4 + z * (kC5 + z * kC6));
  const double hz = 0.5 * z;
  const double one = 1.0 - hz;
  return one + (((1.0 - one) - hz) + (z * r - x * y));
}

// pi/2 in three 33-bit pieces and their tails: n * piece is exact for |n| < 2^20.
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi1Tail = 6.07710050650619224932e-11;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi2Tail = 2.02226624879595063154e-21;
constexpr double kHalfPi3 = 2.02226624871116645580e-21;
constexpr double kHalfPi3Tail = 8.47842766036889956997e-32;
constexpr double kToInteger = 1.5 / 2.220446049250313080847e-16;  // adding it rounds to an integer

struct Reduced {
  int quadrant;
  double hi;  // x - quadrant * pi/2 = hi + lo
  double lo;
};

int Exponent(double x) { return static_cast<int>(HighWord(x) >> 20); }

// Subtracts n times pi/2, taking more of pi/2 while the difference cancels.
Reduced Reduce(double x) {
  const double n = x * kTwoOverPi + kToInteger - kToInteger;
  double r = x - n * kHalfPi1;
  double w = n * kHalfPi1Tail;
  double hi = r - w;
  const int ex = Exponent(x);
  if (ex - Exponent(hi) > 16) {
    const double t = r;
    w = n * kHalfPi2;
    r = t - w;
    w = n * kHalfPi2Tail - ((t - r) - w);
    hi = r - w;
    if (ex - Exponent(hi) > 49) {
      const double u = r;
      w = n * kHalfPi3;
      r = u - w;
      w = n * kHalfPi3Tail - ((u - r) - w);
      hi = r - w;
    }
  }
  return {static_cast<int>(static_cast<std::int64_t>(n) & 3), hi, (r - hi) - w};
}

}  // namespace

double Sin(double x) {
  const std::uint32_t ix = HighWord(x);
  if (ix <= kQuarterPi) return ix < 0x3e500000 ? x : SinKernel(x, 0.0);
  if (ix >= kNotFinite) return x - x;
  const Reduced r = Reduce(x);
  switch (r.quadrant) {
    case 0: return SinKernel(r.hi, r.lo);
    case 1: return CosKernel(r.hi, r.lo);
    case 2: return -SinKernel(r.hi, r.lo);
    default: return -CosKernel(r.hi, r.lo);
  }
}

double Cos(double x) {
  const std::uint32_t ix = HighWord(x);
  if (ix <= kQuarterPi) return ix < 0x3e46a09e ? 1.0 : CosKernel(x, 0.0);
  if (ix >= kNotFinite) return x - x;
  const Reduced r = Reduce(x);
  switch (r.quadrant) {
    case 0: return CosKernel(r.hi, r.lo);
    case 1: return -SinKernel(r.hi, r.lo);
    case 2: return -CosKernel(r.hi, r.lo);
    default: return SinKernel(r.hi, r.lo);
  }
}

float Sin(float x) { return static_cast<float>(Sin(static_cast<double>(x))); }
float Cos(float x) { return static_cast<float>(Cos(static_cast<double>(x))); }

}  // namespace platform

// lumivane-trig-agreement [COUNT]
// How often the game's own sine and cosine (platform/Trigonometry.h) give other
// bits than the C library's, over COUNT (10 million) random floats in +-700, and
// how often each is off the correctly rounded value (from the x87 long double
// functions). Doubles are compared the same way against sin and cos.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/Trigonometry.h"

namespace {

template <typename T>
bool SameBits(T a, T b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

double Share(long count, long of) { return 100.0 * static_cast<double>(count) / static_cast<double>(of); }

}  // namespace

int main(int argc, char** argv) {
  const long count = argc > 1 ? std::atol(argv[1]) : 10000000;
  std::mt19937_64 random(12345);
  std::uniform_real_distribution<float> any(-700.0f, 700.0f);
  long apart = 0, oursOff = 0, libraryOff = 0, doublesApart = 0;
  for (long i = 0; i < count; ++i) {
    const float x = any(random);
    const float exactSin = static_cast<float>(sinl(x));
    const float exactCos = static_cast<float>(cosl(x));
    apart += !SameBits(platform::Sin(x), sinf(x)) + !SameBits(platform::Cos(x), cosf(x));
    oursOff += !SameBits(platform::Sin(x), exactSin) + !SameBits(platform::Cos(x), exactCos);
    libraryOff += !SameBits(sinf(x), exactSin) + !SameBits(cosf(x), exactCos);
    const double d = static_cast<double>(x) + static_cast<double>(any(random)) * 1e-7;
    doublesApart += !SameBits(platform::Sin(d), std::sin(d)) + !SameBits(platform::Cos(d), std::cos(d));
  }
  const long calls = 2 * count;
  std::printf("floats: ours and the C library's apart in %ld of %ld (%.3f %%)\n", apart, calls, Share(apart, calls));
  std::printf("floats off the correctly rounded value: ours %ld (%.4f %%), the C library's %ld (%.3f %%)\n",
              oursOff, Share(oursOff, calls), libraryOff, Share(libraryOff, calls));
  std::printf("doubles: ours and the C library's apart in %ld of %ld (%.3f %%)\n", doublesApart, calls,
              Share(doublesApart, calls));
  return 0;
}

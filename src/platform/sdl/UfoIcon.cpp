// Platform layer: SDL2 backend.
#include "platform/sdl/UfoIcon.h"

#include <cmath>

namespace platform {

namespace {

// Samples per pixel side when drawing larger than the design size.
constexpr int kSamplesPerSide = 4;

bool InEllipse(double x, double y, double cx, double cy, double rx, double ry) {
  double dx = (x - cx) / rx;
  double dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}

// The colour at point (x, y) of the 32-unit drawing: glass dome, silver saucer
// with lights, or clear. Cell-sized details (lights, beam rows) go by the unit
// cell the point is in.
Uint32 IconColour(double x, double y) {
  const int cellX = static_cast<int>(std::floor(x));
  const int cellY = static_cast<int>(std::floor(y));
  if (InEllipse(x, y, 16, 13, 7, 7) && cellY < 15) return 0xFF7FD8FF;  // dome
  if (InEllipse(x, y, 16, 18, 15, 5)) {                                 // saucer
    bool light = cellY == 18 && (cellX == 6 || cellX == 11 || cellX == 16 || cellX == 21 || cellX == 26);
    return light ? 0xFFFFE040 : (cellY < 17 ? 0xFFD8D8E0 : 0xFF9090A0);
  }
  if (cellY >= 23 && cellY <= 30 && InEllipse(x, y, 16, 30, 6 - (30 - cellY) * 0.6, 8)) return 0x60FFF080;  // beam
  return 0x00000000;
}

// Averages premultiplied samples, so clear samples do not darken an edge.
Uint32 AveragePixel(int x, int y, int size) {
  const int samples = size == kUfoIconSize ? 1 : kSamplesPerSide;
  const double unit = static_cast<double>(kUfoIconSize) / size;
  double sum[4] = {};
  for (int sy = 0; sy < samples; ++sy) {
    for (int sx = 0; sx < samples; ++sx) {
      const Uint32 c = IconColour((x + (sx + 0.5) / samples) * unit, (y + (sy + 0.5) / samples) * unit);
      const double alpha = (c >> 24) / 255.0;
      sum[0] += alpha;
      for (int channel = 1; channel < 4; ++channel) sum[channel] += alpha * ((c >> (24 - 8 * channel)) & 0xFF);
    }
  }
  const double count = samples * samples;
  const double alpha = sum[0] / count;
  if (alpha <= 0) return 0;
  Uint32 pixel = static_cast<Uint32>(std::lround(alpha * 255)) << 24;
  for (int channel = 1; channel < 4; ++channel) {
    pixel |= static_cast<Uint32>(std::lround(sum[channel] / count / alpha)) << (24 - 8 * channel);
  }
  return pixel;
}

}  // namespace

SDL_Surface* MakeUfoIcon(int size) {
  if (size < 1) return nullptr;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return nullptr;
  for (int y = 0; y < size; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + y * icon->pitch);
    for (int x = 0; x < size; ++x) row[x] = AveragePixel(x, y, size);
  }
  return icon;
}

}  // namespace platform

/*
 * Paints a small icon pixel by pixel into a new surface, testing each pixel against ellipses from
 * the front shape to the back.
 */
#include "platform/UfoIcon.h"

namespace platform {

namespace {

constexpr int kSize = 32;

bool InEllipse(int x, int y, double cx, double cy, double rx, double ry) {
  // The added 0.5 tests the pixel's centre: in the dome's row 13, x = 9 is inside and x = 8
  // outside.
  double dx = (x + 0.5 - cx) / rx;
  double dy = (y + 0.5 - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}

// The colour of one icon pixel: glass dome, silver saucer with lights, or clear.
Uint32 IconPixel(int x, int y) {
  // Tested before the saucer, so the dome wins rows 13 and 14, where they overlap.
  if (InEllipse(x, y, 16, 13, 7, 7) && y < 15) return 0xFF7FD8FF;       // dome
  if (InEllipse(x, y, 16, 18, 15, 5)) {                                  // saucer
    bool light = y == 18 && (x == 6 || x == 11 || x == 16 || x == 21 || x == 26);
    return light ? 0xFFFFE040 : (y < 17 ? 0xFFD8D8E0 : 0xFF9090A0);
  }
  // The half-width grows downwards, from 1.8 at row 23 to 6 at row 30.
  if (y >= 23 && y <= 30 && InEllipse(x, y, 16, 30, 6 - (30 - y) * 0.6, 8)) return 0x60FFF080;  // beam
  return 0x00000000;
}

}  // namespace

SDL_Surface* MakeUfoIcon() {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return nullptr;
  for (int y = 0; y < kSize; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + y * icon->pitch);
    for (int x = 0; x < kSize; ++x) row[x] = IconPixel(x, y);
  }
  return icon;
}

}  // namespace platform

#include "platform/sdl/UfoIcon.h"

#include <gtest/gtest.h>

namespace {

Uint32 PixelAt(SDL_Surface* icon, int x, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + y * icon->pitch)[x];
}

// The launcher icons are the window icon drawn larger: inside each part the
// colour is the same at every size, and the corners stay clear.
TEST(UfoIconTest, EverySizeIsTheSameDrawing) {
  struct Point {
    int x, y;  // a pixel of the 32 x 32 window icon
    Uint32 colour;
  };
  const Point points[] = {
      {16, 10, 0xFF7FD8FF},  // dome
      {6, 18, 0xFFFFE040},   // a light
      {9, 16, 0xFFD8D8E0},   // saucer, top
      {9, 19, 0xFF9090A0},   // saucer, bottom
      {16, 27, 0x60FFF080},  // beam
      {0, 0, 0x00000000},
      {31, 31, 0x00000000},
  };
  for (int size : {32, 48, 64, 128, 256}) {
    SDL_Surface* icon = platform::MakeUfoIcon(size);
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->w, size);
    const int scale = size / 32;
    for (const Point& p : points) {
      // the middle pixel of the area the window icon's pixel covers
      const int x = size % 32 == 0 ? p.x * scale + scale / 2 : (2 * p.x + 1) * size / 64;
      const int y = size % 32 == 0 ? p.y * scale + scale / 2 : (2 * p.y + 1) * size / 64;
      EXPECT_EQ(PixelAt(icon, x, y), p.colour) << "size " << size << " at " << p.x << "," << p.y;
    }
    SDL_FreeSurface(icon);
  }
  EXPECT_EQ(platform::MakeUfoIcon(0), nullptr);
}

}  // namespace

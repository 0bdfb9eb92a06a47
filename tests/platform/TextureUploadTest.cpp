/*
 * Compares textures made by the quick upload with those SDL makes itself, by drawing both and
 * reading back the pixels. Picture makes a source surface, Drawn renders it once onto a fresh
 * Ground through one of the two routes, and the resulting pixel lists must be equal. A second test
 * looks at the texture format chosen for opaque pictures.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/sdl/TextureUpload.h"

namespace {

constexpr int kSize = 16;

// An offscreen software screen, as screenshots use, with a patterned ground.
struct Ground {
  // Members are initialised in this order, and the renderer needs the surface to draw into.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  Ground() {
    for (int i = 0; i < kSize * kSize; ++i) {
      // For i of 254 and 255 the product passes 24 bits, but the carry lands in the alpha byte,
      // which is already all ones, so the ground stays opaque.
      static_cast<Uint32*>(surface->pixels)[i] = 0xFF000000u | static_cast<Uint32>(i * 0x010307);
    }
  }
  ~Ground() {
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  std::vector<Uint32> Pixels() {
    // SDL may queue draws; without the flush the surface could be read before they reach it.
    SDL_RenderFlush(renderer);
    const Uint32* first = static_cast<const Uint32*>(surface->pixels);
    return std::vector<Uint32>(first, first + kSize * kSize);
  }
};

// A picture of `format` with every channel varying; `alpha` false: fully opaque.
SDL_Surface* Picture(Uint32 format, bool alpha) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, format);
  const int bytes = surface->format->BytesPerPixel;
  for (int y = 0; y < kSize; ++y) {
    Uint8* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < kSize; ++x) {
      Uint8* pixel = row + x * bytes;
      // The cast wraps modulo 256: x 15, y 15, b 2 gives 898, stored as 130.
      for (int b = 0; b < bytes; ++b) pixel[b] = static_cast<Uint8>(37 * x + 11 * y + 89 * b);
      // Alpha runs from 0 in the first column to 15 * 17 = 255 in the last. This needs a four-byte
      // format; with three bytes, index 3 would belong to the next pixel.
      if (alpha) pixel[3] = static_cast<Uint8>(x * 17);
      if (!alpha && bytes == 4) pixel[3] = 255;
    }
  }
  return surface;
}

struct Draw {
  bool blend;
  Uint8 bright;
  double degrees;
  int shrink;  // pixels off the width and height: 0 draws unscaled
};

// The picture drawn once, through SDL's own conversion or (`seeThrough` given) the quick upload.
std::vector<Uint32> Drawn(SDL_Surface* picture, const Draw& draw, const bool* seeThrough) {
  Ground ground;
  SDL_Texture* texture = seeThrough == nullptr
                             ? SDL_CreateTextureFromSurface(ground.renderer, picture)
                             : platform::UploadTexture(ground.renderer, picture, *seeThrough);
  // Set explicitly, so that neither route's default blend mode can cause a difference.
  SDL_SetTextureBlendMode(texture, draw.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, 255, draw.bright, 255);
  // Unscaled, the target starts at 2,1 and runs past the right and bottom edges, so clipping is
  // covered too; a shrink of 3 gives 13 x 13, which fits and forces scaling.
  const SDL_FRect target{2, 1, static_cast<float>(kSize - draw.shrink), static_cast<float>(kSize - draw.shrink)};
  SDL_RenderCopyExF(ground.renderer, texture, nullptr, &target, draw.degrees, nullptr, SDL_FLIP_NONE);
  std::vector<Uint32> pixels = ground.Pixels();
  SDL_DestroyTexture(texture);
  return pixels;
}

}  // namespace

// Screenshots must not change by a pixel: every picture looks the same through
// the quick upload as through SDL's own conversion, copied, blended, dimmed and turned.
TEST(TextureUploadTest, DrawsEveryPixelAsSdlsOwnConversionDoes) {
  struct Case {
    const char* what;
    Uint32 format;
    bool alpha;
  } cases[] = {{"see-through RGBA", SDL_PIXELFORMAT_RGBA32, true},
               {"opaque RGBA", SDL_PIXELFORMAT_RGBA32, false},
               {"RGB", SDL_PIXELFORMAT_RGB24, false}};
  const Draw draws[] = {{false, 255, 0.0, 0}, {true, 255, 0.0, 0}, {true, 128, 0.0, 0},
                        {true, 255, 0.0, 3}, {true, 255, 30.0, 0}};
  for (const Case& c : cases) {
    SDL_Surface* picture = Picture(c.format, c.alpha);
    for (const Draw& draw : draws) {
      EXPECT_EQ(Drawn(picture, draw, &c.alpha), Drawn(picture, draw, nullptr))
          << c.what << ", blend " << draw.blend << ", bright " << int{draw.bright} << ", turned "
          << draw.degrees << ", shrunk " << draw.shrink;
    }
    SDL_FreeSurface(picture);
  }
}

TEST(TextureUploadTest, OpaquePicturesTakeTheRenderersOwnLayout) {
  Ground ground;
  struct Case {
    Uint32 from, to;
  } cases[] = {{SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888},
               {SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_RGB888}};
  for (const Case& c : cases) {
    SDL_Surface* picture = Picture(c.from, false);
    // The source may have an alpha channel, but false declares it opaque; the texture is still
    // expected in ARGB8888 for RGBA, and in RGB888 for RGB24.
    SDL_Texture* texture = platform::UploadTexture(ground.renderer, picture, false);
    Uint32 format = 0;
    ASSERT_EQ(SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(format, c.to) << SDL_GetPixelFormatName(c.from);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(picture);
  }
}

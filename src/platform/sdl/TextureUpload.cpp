// Platform layer: SDL2 backend.
#include "platform/sdl/TextureUpload.h"

#include <memory>

namespace platform {

namespace {

bool Offers(const SDL_RendererInfo& info, Uint32 format) {
  for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
    if (info.texture_formats[i] == format) return true;
  }
  return false;
}

// RGBA bytes (ABGR8888 on this machine's byte order) to ARGB8888: red and blue trade places.
void SwapRedBlue(const Uint8* from, int fromPitch, Uint8* to, int toPitch, int width, int height) {
  for (int y = 0; y < height; ++y) {
    const Uint32* source = reinterpret_cast<const Uint32*>(from + y * fromPitch);
    Uint32* target = reinterpret_cast<Uint32*>(to + y * toPitch);
    for (int x = 0; x < width; ++x) {
      const Uint32 pixel = source[x];
      target[x] = (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
    }
  }
}

// RGB bytes to RGB888 (XRGB, the unused byte full).
void WidenRgb(const Uint8* from, int fromPitch, Uint8* to, int toPitch, int width, int height) {
  for (int y = 0; y < height; ++y) {
    const Uint8* source = from + y * fromPitch;
    Uint32* target = reinterpret_cast<Uint32*>(to + y * toPitch);
    for (int x = 0; x < width; ++x) {
      const Uint8* rgb = source + 3 * x;
      target[x] = 0xFF000000u | (Uint32{rgb[0]} << 16) | (Uint32{rgb[1]} << 8) | rgb[2];
    }
  }
}

// The renderer's own 32-bit layout, with alpha or without as the pixels have
// it; 0 when the renderer offers neither (then SDL chooses).
Uint32 NativeFormatFor(const SDL_RendererInfo& info, Uint32 format) {
  const Uint32 wanted = SDL_ISPIXELFORMAT_ALPHA(format) ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
  return Offers(info, wanted) ? wanted : 0;
}

using Rearrange = void (*)(const Uint8*, int, Uint8*, int, int, int);

// How pixels of `from` become `to`; null when this file has no quick way.
Rearrange RearrangeFor(Uint32 from, Uint32 to) {
  if (from == SDL_PIXELFORMAT_RGBA32 && to == SDL_PIXELFORMAT_ARGB8888) return SwapRedBlue;
  if (from == SDL_PIXELFORMAT_RGB24 && to == SDL_PIXELFORMAT_RGB888) return WidenRgb;
  return nullptr;
}

}  // namespace

SDL_Texture* UploadTexture(SDL_Renderer* renderer, SDL_Surface* surface, bool blended) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return nullptr;
  const Uint32 from = surface->format->format;
  const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  const Uint32 to = blended && software ? from : NativeFormatFor(info, from);
  const bool plain = !SDL_HasColorKey(surface) && !SDL_MUSTLOCK(surface);
  if (plain && to == from && Offers(info, from)) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, to, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
    if (texture != nullptr) SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch);
    return texture;
  }
  const Rearrange rearrange = RearrangeFor(from, to);
  if (rearrange == nullptr || !plain) return SDL_CreateTextureFromSurface(renderer, surface);
  constexpr int kBytes = 4;
  const int pitch = surface->w * kBytes;
  // Left uninitialised: every byte is written by the rearranging pass.
  std::unique_ptr<Uint8[]> pixels(new Uint8[static_cast<std::size_t>(pitch) * static_cast<std::size_t>(surface->h)]);
  rearrange(static_cast<const Uint8*>(surface->pixels), surface->pitch, pixels.get(), pitch,
            surface->w, surface->h);
  SDL_Texture* texture = SDL_CreateTexture(renderer, to, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
  if (texture != nullptr) SDL_UpdateTexture(texture, nullptr, pixels.get(), pitch);
  return texture;
}

}  // namespace platform

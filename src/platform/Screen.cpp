/*
 * Opens either a window or an offscreen surface, gives it an SDL renderer, and draws textures and
 * rectangles through that renderer. Both openers begin with Close and call it again when no
 * renderer can be made, so a non-null renderer is what marks the screen as open. The draw calls
 * tint by the shared brightness levels, which stay in force until changed. SavePng and Pixel read
 * the offscreen surface's memory, so they first flush the work the renderer has queued.
 */
#include "platform/Screen.h"

#include <SDL_image.h>

#include "platform/UfoIcon.h"

namespace platform {

Screen::~Screen() { Close(); }

bool Screen::OpenWindow(const std::string& title, bool full, int width, int height) {
  Close();
  Uint32 flags = SDL_WINDOW_RESIZABLE | (full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                            height, flags);
  if (window == nullptr) return false;
  fullScreen = full;
  SDL_Surface* icon = MakeUfoIcon();
  if (icon != nullptr) {
    SDL_SetWindowIcon(window, icon);
    // SDL keeps its own copy of the icon, so the surface can go at once.
    SDL_FreeSurface(icon);
  }
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  // Falls back to software drawing where no accelerated renderer is available.
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) {
    Close();
    return false;
  }
  // The picture keeps its 4:3 shape in any window; the rest is black.
  SDL_RenderSetLogicalSize(renderer, width, height);
  return true;
}

bool Screen::OpenOffscreen(int width, int height) {
  Close();
  offscreen = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (offscreen == nullptr) return false;
  renderer = SDL_CreateSoftwareRenderer(offscreen);
  if (renderer == nullptr) {
    Close();
    return false;
  }
  return true;
}

void Screen::Close() {
  // The renderer goes before the window or surface it draws into. Clearing the pointers afterwards
  // makes a second Close, such as the destructor's, harmless.
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (window != nullptr) SDL_DestroyWindow(window);
  if (offscreen != nullptr) SDL_FreeSurface(offscreen);
  renderer = nullptr;
  window = nullptr;
  offscreen = nullptr;
  fullScreen = false;
}

bool Screen::IsOpen() const { return renderer != nullptr; }

SDL_Renderer* Screen::Renderer() const { return renderer; }

void Screen::SetTitle(const std::string& title) {
  if (window != nullptr) SDL_SetWindowTitle(window, title.c_str());
}

void Screen::SetFullScreen(bool full) {
  if (window == nullptr || full == fullScreen) return;
  if (SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    // Updated only on success, so after a failed switch the same request is tried again instead of
    // being skipped as already done.
    fullScreen = full;
  }
}

bool Screen::IsFullScreen() const { return fullScreen; }

void Screen::Clear() {
  if (renderer == nullptr) return;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
}

void Screen::Present() {
  if (renderer == nullptr) return;
  if (window != nullptr) {
    SDL_RenderPresent(renderer);
  } else {
    // Offscreen there is no window to show; flushing carries the queued drawing out into the
    // surface.
    SDL_RenderFlush(renderer);
  }
}

int Screen::SavePng(const char* path) {
  if (offscreen == nullptr || path == nullptr) return -1;
  SDL_RenderFlush(renderer);
  return IMG_SavePNG(offscreen, path) == 0 ? 0 : -1;
}

unsigned int Screen::Pixel(int x, int y) {
  if (offscreen == nullptr || x < 0 || y < 0 || x >= offscreen->w || y >= offscreen->h) return 0;
  SDL_RenderFlush(renderer);
  // The pitch is a row's length in bytes and may exceed four times the width, so the row is found
  // in bytes before being read as 32-bit pixels.
  const Uint8* row = static_cast<const Uint8*>(offscreen->pixels) + y * offscreen->pitch;
  Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
  return value & 0xFFFFFF;  // ARGB8888
}

void Screen::DrawTexture(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target,
                         double degrees, bool mirror, bool transparent) {
  if (renderer == nullptr || texture == nullptr) return;
  // Tint, blend and scale modes stay with the texture, so each draw sets all three again. The
  // casts keep 8 bits, so brightness must lie in 0 to 255.
  SDL_SetTextureColorMod(texture, static_cast<Uint8>(bright[0]), static_cast<Uint8>(bright[1]),
                         static_cast<Uint8>(bright[2]));
  SDL_SetTextureBlendMode(texture, transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(texture, drawMode == 1 ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_RenderCopyExF(renderer, texture, &source, &target, degrees, nullptr,
                    mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void Screen::DrawRect(const SDL_Rect& rect, unsigned int colour, bool filled) {
  if (renderer == nullptr) return;
  // Scales each channel by its brightness, rounding down: a red of 200 at brightness 128 gives
  // 25600 / 255 = 100.
  int red = static_cast<int>((colour >> 16) & 0xFF) * bright[0] / 255;
  int green = static_cast<int>((colour >> 8) & 0xFF) * bright[1] / 255;
  int blue = static_cast<int>(colour & 0xFF) * bright[2] / 255;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(red), static_cast<Uint8>(green),
                         static_cast<Uint8>(blue), 255);
  if (filled) {
    SDL_RenderFillRect(renderer, &rect);
  } else {
    SDL_RenderDrawRect(renderer, &rect);
  }
}

}  // namespace platform

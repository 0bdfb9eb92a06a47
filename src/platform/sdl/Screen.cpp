// Platform layer: SDL2 backend.
#include "platform/sdl/Screen.h"

#include <SDL_image.h>

#include <algorithm>

#include "platform/sdl/UfoIcon.h"

namespace platform {

// Drawing goes through one SDL renderer, made either for a window or for an offscreen surface, and
// Close returns the object to the state with neither. Clearing a frame is put off where possible:
// Clear notes a debt, DrawTexture lets opaque full-height pictures widen one run of covered
// columns, and PayClear blackens what remains outside it. Other drawing, pixel reads, saving and
// Present settle the debt first, so leftovers of the last frame do not show through.
Screen::~Screen() { Close(); }

bool Screen::OpenWindow(const std::string& title, bool full, int width, int height) {
  Close();
  Uint32 flags = SDL_WINDOW_RESIZABLE | (full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                            height, flags);
  if (window == nullptr) return false;
  fullScreen = full;
  SDL_Surface* icon = MakeUfoIcon();
  // SDL keeps its own copy of the icon, so the surface can go at once; a missing icon does not
  // stop the window from opening.
  if (icon != nullptr) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  // Machines without an accelerated driver still get a picture, drawn by the software renderer.
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) {
    Close();
    return false;
  }
  // The picture keeps its 4:3 shape in any window; the rest is black.
  SDL_RenderSetLogicalSize(renderer, width, height);
  NoteRendererKind();
  return true;
}

bool Screen::OpenOffscreen(int width, int height) {
  Close();
  // Pixel reads this surface as 32-bit words and masks off the top byte, so it depends on this
  // format.
  offscreen = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (offscreen == nullptr) return false;
  renderer = SDL_CreateSoftwareRenderer(offscreen);
  if (renderer == nullptr) {
    Close();
    return false;
  }
  NoteRendererKind();
  return true;
}

void Screen::NoteRendererKind() {
  SDL_RendererInfo info{};
  software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void Screen::Close() {
  // The renderer goes before the window or surface it draws on.
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (window != nullptr) SDL_DestroyWindow(window);
  if (offscreen != nullptr) SDL_FreeSurface(offscreen);
  renderer = nullptr;
  window = nullptr;
  offscreen = nullptr;
  fullScreen = false;
  // Renderer() calls PayClear without testing for null; with no debt left, that call returns
  // before it touches a renderer.
  clearOwed = false;
}

bool Screen::IsOpen() const { return renderer != nullptr; }

SDL_Renderer* Screen::Renderer() {
  PayClear();
  return renderer;
}

// Leaves an owed clear owed, so textures can be made in mid-frame without forcing it.
SDL_Renderer* Screen::TextureOwner() const { return renderer; }

void Screen::SetTitle(const std::string& title) {
  if (window != nullptr) SDL_SetWindowTitle(window, title.c_str());
}

void Screen::SetFullScreen(bool full) {
  if (window == nullptr || full == fullScreen) return;
  if (SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
    fullScreen = full;
  }
}

bool Screen::IsFullScreen() const { return fullScreen; }

// Only in a window whose output is the logical screen, pixel for pixel: else
// the bars beside the picture need their clear as well. (The offscreen surface
// keeps an alpha channel that copies leave alone and only a clear sets.)
bool Screen::OutputIsExact() const {
  if (window == nullptr) return false;
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return false;
  int logicalWidth = 0;
  int logicalHeight = 0;
  SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
  // A logical width of 0 means that no logical size was set, so drawing already uses output
  // pixels.
  return logicalWidth == 0 || (logicalWidth == width && logicalHeight == height);
}

void Screen::Clear() {
  if (renderer == nullptr) return;
  clearOwed = false;
  if (OutputIsExact()) {
    clearOwed = true;
    // Equal bounds stand for an empty run.
    coveredLeft = coveredRight = 0;
    return;
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
}

// Whether a copied picture joins the covered columns; only whole pixels count.
bool Screen::Covers(const SDL_FRect& target, double degrees, bool blend) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  const float left = target.x;
  const float right = target.x + target.w;
  if (blend || degrees != 0.0 || target.y > 0.0f || target.y + target.h < static_cast<float>(height) ||
      left != static_cast<float>(static_cast<int>(left)) ||
      right != static_cast<float>(static_cast<int>(right))) {
    return false;
  }
  const int from = std::max(static_cast<int>(left), 0);
  const int to = std::min(static_cast<int>(right), width);
  if (from >= to) return true;  // off the screen: nothing to cover, nothing spoilt
  if (coveredLeft == coveredRight) {
    coveredLeft = from;
    coveredRight = to;
    return true;
  }
  // The run must stay in one piece, though touching edges may join. With [0, 640) covered, a
  // picture over 600 to 1024 makes it [0, 1024), while one starting at 700 leaves a gap and is
  // refused.
  if (to < coveredLeft || from > coveredRight) return false;
  coveredLeft = std::min(coveredLeft, from);
  coveredRight = std::max(coveredRight, to);
  return true;
}

void Screen::PayClear() {
  if (!clearOwed) return;
  clearOwed = false;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  if (coveredLeft == coveredRight) {
    SDL_RenderClear(renderer);
    return;
  }
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  // With a width of 1024 and columns [200, 900) covered, the strips are 200 and 124 wide. A run
  // that reaches an edge leaves a strip of width 0, skipped below.
  const SDL_Rect strips[2] = {{0, 0, coveredLeft, height},
                              {coveredRight, 0, width - coveredRight, height}};
  for (const SDL_Rect& strip : strips) {
    if (strip.w > 0) SDL_RenderFillRect(renderer, &strip);
  }
}

void Screen::Present() {
  if (renderer == nullptr) return;
  PayClear();
  if (window != nullptr) {
    SDL_RenderPresent(renderer);
  } else {
    // An offscreen surface has nothing to present to; flushing carries out the queued drawing so
    // that its memory holds the frame.
    SDL_RenderFlush(renderer);
  }
}

int Screen::SavePng(const char* path) {
  if (offscreen == nullptr || path == nullptr) return -1;
  PayClear();
  SDL_RenderFlush(renderer);
  return IMG_SavePNG(offscreen, path) == 0 ? 0 : -1;
}

unsigned int Screen::Pixel(int x, int y) {
  if (offscreen == nullptr || x < 0 || y < 0 || x >= offscreen->w || y >= offscreen->h) return 0;
  PayClear();
  SDL_RenderFlush(renderer);
  // The pitch counts bytes, so the row is found through a byte pointer before the pixels are read
  // as words.
  const Uint8* row = static_cast<const Uint8*>(offscreen->pixels) + y * offscreen->pitch;
  Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
  return value & 0xFFFFFF;  // ARGB8888
}

void Screen::DrawTexture(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target,
                         double degrees, bool mirror, bool blend) {
  if (renderer == nullptr || texture == nullptr) return;
  // This must come before the copy: paid later, the black would paint over the picture just drawn.
  if (clearOwed && !Covers(target, degrees, blend)) PayClear();
  // Tint, blending and scaling stay with a texture between draws, so they are set anew for each
  // copy.
  SDL_SetTextureColorMod(texture, static_cast<Uint8>(bright[0]), static_cast<Uint8>(bright[1]),
                         static_cast<Uint8>(bright[2]));
  SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(texture, drawMode == 1 ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_RenderCopyExF(renderer, texture, &source, &target, degrees, nullptr,
                    mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void Screen::DrawRect(const SDL_Rect& rect, unsigned int colour, bool filled) {
  if (renderer == nullptr) return;
  PayClear();
  // The texture tint does not reach rectangles, so brightness is worked in by hand: a red of 200
  // at brightness 128 gives 200 * 128 / 255 = 100.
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

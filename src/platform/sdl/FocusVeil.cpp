// Platform layer: SDL2 backend.
#include "platform/sdl/FocusVeil.h"

#include <SDL_image.h>

#include <string>

#include "platform/files/FilePath.h"

namespace platform {

FocusVeil::~FocusVeil() { Close(); }

void FocusVeil::Close() {
  if (message != nullptr) SDL_DestroyTexture(message);
  message = nullptr;
  owner = nullptr;
  tried = false;
}

void FocusVeil::Draw(SDL_Renderer* renderer, int width, int height) {
  if (renderer == nullptr) return;
  // A texture belongs to the renderer that made it, so another renderer means loading the picture
  // again.
  if (owner != renderer) Close();
  if (!tried) {
    // Set before the load, so a missing picture is not looked for each frame; the veil is drawn
    // without it.
    tried = true;
    owner = renderer;
    const std::string path = ResolvePath(kMessagePicture);
    message = IMG_LoadTexture(renderer, path.c_str());
  }
  // Blending makes the alpha count: at 170 of 255 a third of the frame's brightness remains, so
  // 255 becomes 85.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, kVeilAlpha);
  SDL_Rect all{0, 0, width, height};
  SDL_RenderFillRect(renderer, &all);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  if (message == nullptr) return;
  int w = 0;
  int h = 0;
  SDL_QueryTexture(message, nullptr, nullptr, &w, &h);
  SDL_Rect centre{(width - w) / 2, (height - h) / 2, w, h};
  SDL_SetTextureBlendMode(message, SDL_BLENDMODE_BLEND);
  SDL_RenderCopy(renderer, message, nullptr, &centre);
}

}  // namespace platform

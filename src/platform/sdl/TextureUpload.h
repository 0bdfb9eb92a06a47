// Platform layer: SDL2 backend.
#pragma once
// Decoded pictures become textures in a format the renderer takes as it is:
// the common decoder outputs (RGBA bytes from PNG, RGB bytes from JPEG) are
// rearranged here in one pass, and the renderer copies them without converting.

#include <SDL.h>

namespace platform {

// A static texture of the surface's pixels, as they are; null on failure.
// `blended`: the picture has see-through pixels. The software renderer's
// blending rounds differently by layout, so such pictures keep theirs there.
SDL_Texture* UploadTexture(SDL_Renderer* renderer, SDL_Surface* surface, bool blended);

}  // namespace platform

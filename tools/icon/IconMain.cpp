// lumivane-icon SIZE OUT.png: writes the game's UFO icon, the same drawing the
// window shows, at SIZE x SIZE pixels, for the launcher icons of the install.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

#include "platform/sdl/UfoIcon.h"

int main(int argc, char** argv) {
  constexpr int kLargest = 1024;
  const int size = argc == 3 ? std::atoi(argv[1]) : 0;
  if (size < 1 || size > kLargest) {
    std::fprintf(stderr, "usage: lumivane-icon SIZE OUT.png (SIZE 1..%d)\n", kLargest);
    return 2;
  }
  SDL_Surface* icon = platform::MakeUfoIcon(size);
  const bool saved = icon != nullptr && IMG_SavePNG(icon, argv[2]) == 0;
  if (!saved) std::fprintf(stderr, "lumivane-icon: cannot write %s: %s\n", argv[2], SDL_GetError());
  SDL_FreeSurface(icon);
  return saved ? 0 : 1;
}

/*
 * Replays recorded drawing calls through SDL alone. Open makes the window and renderer and has to
 * succeed before anything is loaded or drawn. DrawFrame then walks a frame's calls in order,
 * clearing and presenting only where the record does, and skips names it doesn't know. The texture
 * map, keyed by recorded file name, is shared by Prepare and the drawing, so a picture that was
 * not prepared is loaded on first use.
 */
#include "BareReplay.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kRadiansToDegrees = 180.0 / 3.14159265358979323846;

bool Named(const det::Call& call, const char* name) { return call.name == name; }

bool DrawsPicture(const det::Call& call) {
  return Named(call, "DrawGraph") || Named(call, "DrawTurnGraph") || Named(call, "DrawRotaGraph") ||
         Named(call, "DrawRectGraph");
}

}  // namespace

// Textures go before the renderer that owns them, and the renderer before its window. Null entries
// are pictures that failed to load. SDL counts the users of its video subsystem, so quitting it
// here leaves the game's own window running.
BareReplay::~BareReplay() {
  for (auto& [file, texture] : textures) {
    if (texture != nullptr) SDL_DestroyTexture(texture);
  }
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (window != nullptr) SDL_DestroyWindow(window);
  if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// On failure, whatever was already made stays in the members, and the destructor releases it.
bool BareReplay::Open(int width, int height, BareWindow kind) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  videoStarted = true;
  const Uint32 flags = kind == BareWindow::LikeTheGame ? SDL_WINDOW_RESIZABLE : 0;
  window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (window == nullptr) return false;
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer != nullptr && kind == BareWindow::LikeTheGame) {
    SDL_RenderSetLogicalSize(renderer, width, height);
  }
  return renderer != nullptr;
}

SDL_Texture* BareReplay::TextureFor(const std::string& file) {
  auto found = textures.find(file);
  if (found != textures.end()) return found->second;
  SDL_Texture* texture = nullptr;
  const std::string prefix = "data/";
  // With dataDir "/tmp/d", "data/a.png" becomes "/tmp/d/a.png"; a name without the prefix is used
  // as it is.
  const std::string path = file.rfind(prefix, 0) == 0 ? dataDir + "/" + file.substr(prefix.size()) : file;
  if (SDL_Surface* surface = IMG_Load(path.c_str())) {
    texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
  }
  // A failed load is stored too, as null, so the file isn't tried again every frame and
  // DrawPicture just skips it.
  textures[file] = texture;
  return texture;
}

void BareReplay::Prepare(const std::vector<det::Call>& calls) {
  for (const det::Call& call : calls) {
    if (DrawsPicture(call) && !call.file.empty()) TextureFor(call.file);
  }
}

void BareReplay::DrawPicture(const det::Call& call) {
  SDL_Texture* texture = TextureFor(call.file);
  if (texture == nullptr) return;
  if (Named(call, "DrawRectGraph")) return DrawPart(call, texture);
  const bool rota = Named(call, "DrawRotaGraph");
  const double scale = rota ? call.args[2] : 1.0;
  const double degrees = rota ? call.args[3] * kRadiansToDegrees : 0.0;
  // DrawRotaGraph has scale and angle ahead of the handle, which moves its transparency flag from
  // index 3 to 5.
  const bool transparent = call.args[rota ? 5 : 3] != 0;
  const bool mirror = rota ? call.args[6] != 0 : Named(call, "DrawTurnGraph");
  const SDL_Rect source{call.rect[0], call.rect[1], call.rect[2], call.rect[3]};
  SDL_FRect target{static_cast<float>(call.args[0]), static_cast<float>(call.args[1]),
                   static_cast<float>(source.w), static_cast<float>(source.h)};
  // DrawRotaGraph's position is the picture's centre, SDL's is the corner: a picture 40 wide at
  // scale 1.5 and x = 100 becomes 60 wide and starts at 70. The null centre passed below makes SDL
  // turn it about its middle too.
  if (rota) {
    target.w = static_cast<float>(target.w * scale);
    target.h = static_cast<float>(target.h * scale);
    target.x -= target.w / 2.0f;
    target.y -= target.h / 2.0f;
  }
  // These settings stay on the texture, which other calls share, so each draw sets all three
  // again.
  SDL_SetTextureColorMod(texture, static_cast<Uint8>(call.bright[0]),
                         static_cast<Uint8>(call.bright[1]), static_cast<Uint8>(call.bright[2]));
  SDL_SetTextureBlendMode(texture, transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(texture, call.drawMode == 1 ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_RenderCopyExF(renderer, texture, &source, &target, degrees, nullptr,
                    mirror ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// DrawRectGraph: x, y, srcX, srcY, width, height, handle, transparent, turn; the
// part lies inside the picture.
void BareReplay::DrawPart(const det::Call& call, SDL_Texture* texture) {
  const auto arg = [&](int i) { return static_cast<int>(call.args[i]); };
  const SDL_Rect source{call.rect[0] + arg(2), call.rect[1] + arg(3), arg(4), arg(5)};
  const SDL_FRect target{static_cast<float>(arg(0)), static_cast<float>(arg(1)), static_cast<float>(arg(4)),
                         static_cast<float>(arg(5))};
  SDL_SetTextureColorMod(texture, static_cast<Uint8>(call.bright[0]),
                         static_cast<Uint8>(call.bright[1]), static_cast<Uint8>(call.bright[2]));
  SDL_SetTextureBlendMode(texture, arg(7) != 0 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  SDL_RenderCopyExF(renderer, texture, &source, &target, 0.0, nullptr,
                    arg(8) != 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void BareReplay::DrawBox(const det::Call& call) {
  const int x1 = static_cast<int>(call.args[0]);
  const int y1 = static_cast<int>(call.args[1]);
  const int x2 = static_cast<int>(call.args[2]);
  const int y2 = static_cast<int>(call.args[3]);
  const auto colour = static_cast<unsigned int>(call.args[4]);
  // The corners may come in either order: 50 and 20 give x = 20 and width 30, so the larger edge
  // itself is not covered.
  const SDL_Rect rect{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
  // Colour is 0xRRGGBB, dimmed per channel: 200 at brightness 128 gives 25600 / 255 = 100.
  auto channel = [&](int shift, int index) {
    return static_cast<Uint8>(static_cast<int>((colour >> shift) & 0xFF) * call.bright[index] / 255);
  };
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, channel(16, 0), channel(8, 1), channel(0, 2), 255);
  if (call.args[5] != 0) {
    SDL_RenderFillRect(renderer, &rect);
  } else {
    SDL_RenderDrawRect(renderer, &rect);
  }
}

void BareReplay::DrawFrame(const std::vector<det::Call>& calls) {
  for (const det::Call& call : calls) {
    if (DrawsPicture(call)) {
      DrawPicture(call);
    } else if (Named(call, "DrawBox")) {
      DrawBox(call);
    } else if (Named(call, "ClearDrawScreen")) {
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
    } else if (Named(call, "ScreenFlip")) {
      SDL_RenderPresent(renderer);
    }
  }
}

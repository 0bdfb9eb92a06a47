// Platform layer: SDL2 backend.
#include "platform/sdl/DebugConsole.h"

#include <cstdio>

namespace platform {

namespace {

constexpr size_t kMaxLines = 40;
constexpr int kFontSize = 16;
constexpr int kLineHeight = 18;

// Japanese-capable fonts first; any of them will do.
constexpr const char* kFonts[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
};

}  // namespace

// The font and textures are raw SDL handles, so they must be given back here if CloseFont was not
// called earlier.
DebugConsole::~DebugConsole() { CloseFont(); }

void DebugConsole::Add(const std::string& text) {
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
  // The last entry is the line still being written, so text without a newline continues it on the
  // next call. The trim afterwards counts that entry too: after a final newline, 39 finished lines
  // and one empty one remain.
  for (char c : text) {
    if (c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  while (lines.size() > kMaxLines) lines.erase(lines.begin());
  changed = true;
}

void DebugConsole::Clear() {
  // One empty line must stay, because Add appends to lines.back().
  lines.assign(1, "");
  changed = true;
}

const std::vector<std::string>& DebugConsole::Lines() const { return lines; }

bool DebugConsole::OpenFont() {
  // One attempt is made until CloseFont resets the flag, so a system without these fonts is not
  // searched on every frame.
  if (fontTried) return font != nullptr;
  fontTried = true;
  if (TTF_WasInit() == 0 && TTF_Init() != 0) return false;
  for (const char* path : kFonts) {
    font = TTF_OpenFont(path, kFontSize);
    if (font != nullptr) return true;
  }
  return false;
}

void DebugConsole::DropTextures() {
  for (SDL_Texture* texture : textures) {
    if (texture != nullptr) SDL_DestroyTexture(texture);
  }
  textures.clear();
  // With no owner recorded, the next Draw renders the lines again even if the text is unchanged.
  textureOwner = nullptr;
}

void DebugConsole::RenderLines(SDL_Renderer* renderer) {
  DropTextures();
  textureOwner = renderer;
  for (const std::string& line : lines) {
    SDL_Texture* texture = nullptr;
    if (!line.empty()) {
      SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
      if (surface != nullptr) {
        texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
      }
    }
    // Empty or failed lines push null too, which keeps each index equal to the line's row on
    // screen.
    textures.push_back(texture);
  }
  changed = false;
}

void DebugConsole::Draw(SDL_Renderer* renderer) {
  // OpenFont is tested last, so nothing is loaded while there is no text to show.
  if (renderer == nullptr || (lines.size() == 1 && lines[0].empty()) || !OpenFont()) return;
  if (changed || textureOwner != renderer) RenderLines(renderer);
  for (size_t i = 0; i < textures.size(); ++i) {
    if (textures[i] == nullptr) continue;
    int w = 0, h = 0;
    SDL_QueryTexture(textures[i], nullptr, nullptr, &w, &h);
    int y = static_cast<int>(i) * kLineHeight;
    // A dark copy one pixel down and right keeps the text readable on any picture.
    SDL_Rect shadow{1, y + 1, w, h};
    // The text was rendered white and the colour mod multiplies it, so one texture serves as black
    // shadow and, reset to 255, as white text.
    SDL_SetTextureColorMod(textures[i], 0, 0, 0);
    SDL_RenderCopy(renderer, textures[i], nullptr, &shadow);
    SDL_Rect text{0, y, w, h};
    SDL_SetTextureColorMod(textures[i], 255, 255, 255);
    SDL_RenderCopy(renderer, textures[i], nullptr, &text);
  }
}

void DebugConsole::CloseFont() {
  // Textures and font go before TTF_Quit, which must come last.
  DropTextures();
  if (font != nullptr) TTF_CloseFont(font);
  font = nullptr;
  if (fontTried && TTF_WasInit() != 0) TTF_Quit();
  fontTried = false;
}

}  // namespace platform

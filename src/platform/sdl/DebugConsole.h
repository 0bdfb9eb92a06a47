// Platform layer: SDL2 backend.
#pragma once
// The debug print: text goes to standard error and stays over the picture, top
// left, as the last lines of a small console.

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace platform {

class DebugConsole {
 public:
  DebugConsole() = default;
  DebugConsole(const DebugConsole&) = delete;
  DebugConsole& operator=(const DebugConsole&) = delete;
  ~DebugConsole();

  void Add(const std::string& text);
  void Clear();
  const std::vector<std::string>& Lines() const;
  // Draws the lines on `renderer`; the font opens on first use.
  void Draw(SDL_Renderer* renderer);
  // Drops the font and the rendered lines (before the renderer goes).
  void CloseFont();

 private:
  bool OpenFont();
  void RenderLines(SDL_Renderer* renderer);
  void DropTextures();

  std::vector<std::string> lines{""};
  TTF_Font* font = nullptr;
  bool fontTried = false;
  bool changed = true;
  SDL_Renderer* textureOwner = nullptr;
  std::vector<SDL_Texture*> textures;  // one per shown line, null for empty lines
};

}  // namespace platform

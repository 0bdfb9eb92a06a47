#pragma once
// Where drawing really happens: the game's window, or an offscreen 1024 x 768
// surface for screenshots. Drawing calls do nothing while neither is open.

#include <SDL.h>

#include <string>

namespace platform {

class Screen {
 public:
  Screen() = default;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  ~Screen();

  bool OpenWindow(const std::string& title, bool fullScreen, int width, int height);
  bool OpenOffscreen(int width, int height);
  void Close();  // the caller drops its textures first
  bool IsOpen() const;
  SDL_Renderer* Renderer() const;

  void SetTitle(const std::string& title);
  void SetFullScreen(bool fullScreen);
  bool IsFullScreen() const;

  void Clear();
  void Present();
  int SavePng(const char* path);
  unsigned int Pixel(int x, int y);  // offscreen only: 0xRRGGBB

  void DrawTexture(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target,
                   double degrees, bool mirror, bool transparent);
  void DrawRect(const SDL_Rect& rect, unsigned int colour, bool filled);

  int bright[3] = {255, 255, 255};
  int drawMode = 0;  // 1 bilinear, 0 nearest

 private:
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* offscreen = nullptr;
  bool fullScreen = false;
};

}  // namespace platform

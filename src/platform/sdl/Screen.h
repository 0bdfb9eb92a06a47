// Platform layer: SDL2 backend.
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
  // The renderer, for drawing straight onto the frame: a clear still owed is done first.
  SDL_Renderer* Renderer();
  // The renderer that the frame's textures belong to.
  SDL_Renderer* TextureOwner() const;

  // The software renderer mirrors a picture by a slow path; ready-mirrored
  // textures are the faster way there.
  bool MirrorsSlowly() const { return software; }

  void SetTitle(const std::string& title);
  void SetFullScreen(bool fullScreen);
  bool IsFullScreen() const;

  // The clear is owed until the first draw that does not lie on opaque pictures
  // covering the whole height: then only the strip still uncovered is filled.
  void Clear();
  void Present();
  int SavePng(const char* path);
  unsigned int Pixel(int x, int y);  // offscreen only: 0xRRGGBB

  // `blend`: mix by the texture's alpha; off, the pixels are copied.
  void DrawTexture(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target,
                   double degrees, bool mirror, bool blend);
  void DrawRect(const SDL_Rect& rect, unsigned int colour, bool filled);

  int bright[3] = {255, 255, 255};
  int drawMode = 0;  // 1 bilinear, 0 nearest

 private:
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* offscreen = nullptr;
  bool fullScreen = false;
  bool software = false;

  // The frame's owed clear, and the columns [coveredLeft, coveredRight) that
  // opaque full-height pictures have filled since.
  bool clearOwed = false;
  int coveredLeft = 0;
  int coveredRight = 0;
  bool OutputIsExact() const;
  void NoteRendererKind();
  bool Covers(const SDL_FRect& target, double degrees, bool blend);
  void PayClear();
};

}  // namespace platform

// Platform layer: SDL2 backend.
#pragma once
// What the window shows while the game waits for the focus: the last frame
// dimmed under a veil, and the message picture "Paused — click to continue"
// in the middle. Nothing of the game runs or changes meanwhile.

#include <SDL.h>

namespace platform {

class FocusVeil {
 public:
  static constexpr const char* kMessagePicture = "data/メッセージ/フォーカス.png";
  static constexpr Uint8 kVeilAlpha = 170;

  FocusVeil() = default;
  FocusVeil(const FocusVeil&) = delete;
  FocusVeil& operator=(const FocusVeil&) = delete;
  ~FocusVeil();

  // Lays the veil and the message over what `renderer` holds, `width` x
  // `height` logical pixels; the picture loads on first use.
  void Draw(SDL_Renderer* renderer, int width, int height);
  // Drops the message picture (before the renderer goes).
  void Close();

 private:
  SDL_Texture* message = nullptr;
  SDL_Renderer* owner = nullptr;
  bool tried = false;
};

}  // namespace platform

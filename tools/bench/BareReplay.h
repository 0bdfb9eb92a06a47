#pragma once
// The drawing calls that the game made, replayed through bare SDL and nothing
// else: the same pictures as textures, the same rectangles, positions, scales,
// angles, brightness, filtering and blending, one window of the game's size.
// The yardstick for what the game's own frame costs on top.

#include <SDL.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/deterministic/Deterministic.h"

// The bare window: plain, or set up as the game sets up its own (resizable,
// with the screen's size as the renderer's logical size).
enum class BareWindow { Plain, LikeTheGame };

class BareReplay {
 public:
  // `dataDir` stands for the "data" folder that the recorded paths start with.
  explicit BareReplay(std::string dataDir) : dataDir(std::move(dataDir)) {}
  ~BareReplay();
  BareReplay(const BareReplay&) = delete;
  BareReplay& operator=(const BareReplay&) = delete;

  // Opens the window with the renderer that SDL_RENDER_DRIVER asks for; the
  // game's own window may be open beside it.
  bool Open(int width, int height, BareWindow kind);
  // Decodes and uploads every picture the calls draw, ahead of the timing.
  void Prepare(const std::vector<det::Call>& calls);
  // Clears, draws and presents one recorded frame.
  void DrawFrame(const std::vector<det::Call>& calls);

 private:
  SDL_Texture* TextureFor(const std::string& file);
  void DrawPicture(const det::Call& call);
  void DrawPart(const det::Call& call, SDL_Texture* texture);
  void DrawBox(const det::Call& call);

  std::string dataDir;
  bool videoStarted = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::map<std::string, SDL_Texture*> textures;
};

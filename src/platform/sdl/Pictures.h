// Platform layer: SDL2 backend.
#pragma once
// Picture handles. A loaded file is one source; LoadDivGraph and DerivationGraph
// make further handles that show a rectangle of the same source.

#include <SDL.h>

#include <string>

#include "platform/SlotTable.h"

namespace platform {

struct PictureSource {
  std::string file;    // the path as the game passed it
  std::string opened;  // the path actually opened
  int width = 0;
  int height = 0;
  SDL_Surface* surface = nullptr;  // decoded pixels until they become a texture
  SDL_Texture* texture = nullptr;
  SDL_Texture* mirrored = nullptr;  // the left-right mirror image, made on first need
  SDL_Renderer* textureOwner = nullptr;
  bool opaque = false;  // every pixel fully opaque: drawn as a copy, without blending
  bool undecodable = false;  // its header read well but its pixels did not: never tried again
  int users = 0;
};

struct Picture {
  int source = -1;  // handle in the table of sources
  SDL_Rect rect{0, 0, 0, 0};
  int cell = -1;
};

class Pictures {
 public:
  Pictures() = default;
  Pictures(const Pictures&) = delete;
  Pictures& operator=(const Pictures&) = delete;
  ~Pictures();

  // `decode` loads the pixels now; otherwise only the size is read.
  int Load(const char* path, bool decode);
  int Divide(const char* path, int count, int across, int down, int width, int height, int* handles,
             bool decode);
  int Derive(int x, int y, int width, int height, int sourceHandle);
  int Delete(int handle);

  const Picture* Find(int handle) const;
  const PictureSource* SourceOf(int handle) const;
  // The texture to draw `handle` with on `renderer`, decoding the file when needed.
  SDL_Texture* Texture(int handle, SDL_Renderer* renderer);
  // The same, mirrored left-right (the picture's rectangle mirrors with it),
  // for renderers that mirror slowly while drawing.
  SDL_Texture* MirroredTexture(int handle, SDL_Renderer* renderer);
  // Gives every picture still without a texture on `renderer` its texture.
  void UploadWaiting(SDL_Renderer* renderer);

  void DropTextures();
  void Clear();
  int LiveCount() const;
  // Slots the two tables hold, live or free: flat however often pictures come and go.
  int SlotCount() const;

 private:
  int OpenSource(const char* path, bool decode);
  int AddPicture(int source, SDL_Rect rect, int cell);
  void Release(int source);
  static void DestroyTextures(PictureSource& source);
  SDL_Texture* SourceTexture(PictureSource& source, SDL_Renderer* renderer);

  SlotTable<PictureSource> sources;
  SlotTable<Picture> pictures;
};

}  // namespace platform

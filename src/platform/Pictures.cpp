/*
 * Keeps image files and the pictures cut from them in two tables, where a picture is a rectangle
 * in a source and pictures from one load share its pixels and textures. Loading takes a file's
 * size and may keep its decoded pixels; the first request for a texture uploads them and frees
 * them, and a later need decodes the file again. Each source counts its live pictures and gives up
 * its pixels and textures with the last one. Entries stay in both tables until Clear, so the
 * indexes that handles and pictures hold remain valid.
 */
#include "platform/Pictures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "platform/FilePath.h"
#include "platform/ImageSize.h"

namespace platform {

namespace {

// Handles start at 1: callers treat 0 as "no picture".
constexpr int kFirstHandle = 1;

bool Decode(PictureSource& source) {
  if (source.surface != nullptr) return true;
  source.surface = IMG_Load(source.opened.c_str());
  return source.surface != nullptr;
}

// Whether every pixel of the decoded picture has full alpha.
bool IsOpaque(SDL_Surface* surface) {
  if (surface->format->Amask == 0) return !SDL_HasColorKey(surface);
  // If the pixels cannot be locked the answer is "not opaque", which only costs blending when
  // drawn.
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < surface->h && opaque; ++y) {
    const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < surface->w && opaque; ++x) {
      Uint32 pixel = 0;
      std::memcpy(&pixel, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
      opaque = (pixel & surface->format->Amask) == surface->format->Amask;
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return opaque;
}


// A copy of the picture, in its own pixel format, mirrored left-right.
SDL_Surface* Mirror(SDL_Surface* surface) {
  SDL_Surface* mirrored = SDL_DuplicateSurface(surface);
  if (mirrored == nullptr) return nullptr;
  const int bytes = mirrored->format->BytesPerPixel;
  for (int y = 0; y < mirrored->h; ++y) {
    Uint8* row = static_cast<Uint8*>(mirrored->pixels) + y * mirrored->pitch;
    // Pairs are swapped inwards: with a width of 5, columns 0 and 4, then 1 and 3, while column 2
    // stays.
    for (int left = 0, right = mirrored->w - 1; left < right; ++left, --right) {
      std::swap_ranges(row + left * bytes, row + (left + 1) * bytes, row + right * bytes);
    }
  }
  return mirrored;
}

}  // namespace

Pictures::~Pictures() { Clear(); }

// Returns an index into sources with no users yet, so the caller must add a picture to it or
// release it. A failure adds no entry.
int Pictures::OpenSource(const char* path, bool decode) {
  if (path == nullptr) return -1;
  PictureSource source;
  source.file = path;
  source.opened = ResolvePath(path);
  // Without `decode` the size alone is enough; if it cannot be read that way, the file is decoded
  // for its size and the pixels are dropped again.
  if (decode || !ReadImageSize(source.opened, &source.width, &source.height)) {
    if (!Decode(source)) return -1;
    source.width = source.surface->w;
    source.height = source.surface->h;
    if (!decode) {
      SDL_FreeSurface(source.surface);
      source.surface = nullptr;
    }
  }
  sources.push_back(source);
  return static_cast<int>(sources.size()) - 1;
}

int Pictures::AddPicture(int source, SDL_Rect rect, int cell) {
  Picture picture;
  picture.source = source;
  picture.rect = rect;
  picture.cell = cell;
  picture.live = true;
  sources[source].users++;
  // Growing the table can move it, so a pointer from Find must not be used after this.
  pictures.push_back(picture);
  return static_cast<int>(pictures.size()) - 1 + kFirstHandle;
}

int Pictures::Load(const char* path, bool decode) {
  int source = OpenSource(path, decode);
  if (source < 0) return -1;
  return AddPicture(source, SDL_Rect{0, 0, sources[source].width, sources[source].height}, -1);
}

int Pictures::Divide(const char* path, int count, int across, int down, int width, int height,
                     int* handles, bool decode) {
  if (handles == nullptr || count <= 0) return -1;
  // Set before the other checks, so a failed call leaves -1 in each of the `count` handles.
  for (int i = 0; i < count; ++i) handles[i] = -1;
  if (across <= 0 || down <= 0 || width <= 0 || height <= 0 || count > across * down) return -1;
  int source = OpenSource(path, decode);
  if (source < 0) return -1;
  if (static_cast<long>(across) * width > sources[source].width ||
      static_cast<long>(down) * height > sources[source].height) {
    // No picture counts as a user yet, so Delete would never free this source.
    Release(source);
    return -1;
  }
  for (int i = 0; i < count; ++i) {
    // With 4 across and cells of 32 x 48, cell 6 is column 2 of row 1, at (64, 48).
    SDL_Rect rect{(i % across) * width, (i / across) * height, width, height};
    handles[i] = AddPicture(source, rect, i);
  }
  return 0;
}

int Pictures::Derive(int x, int y, int width, int height, int sourceHandle) {
  const Picture* from = Find(sourceHandle);
  if (from == nullptr || x < 0 || y < 0 || width <= 0 || height <= 0 ||
      x + width > from->rect.w || y + height > from->rect.h) {
    return -1;
  }
  // The offset is relative to the parent picture: x = 10 in a cell that starts at 64 gives 74 in
  // the file. The new picture counts as a user itself, so the parent may be deleted first.
  SDL_Rect rect{from->rect.x + x, from->rect.y + y, width, height};
  return AddPicture(from->source, rect, -1);
}

int Pictures::Delete(int handle) {
  const Picture* found = Find(handle);
  if (found == nullptr) return -1;
  Picture& picture = pictures[handle - kFirstHandle];
  // The entry is marked dead rather than erased, so other handles keep their meaning and a second
  // Delete of this one fails before it can lower the count again.
  picture.live = false;
  sources[picture.source].users--;
  if (sources[picture.source].users == 0) Release(picture.source);
  return 0;
}

void Pictures::DestroyTextures(PictureSource& source) {
  if (source.texture != nullptr) SDL_DestroyTexture(source.texture);
  if (source.mirrored != nullptr) SDL_DestroyTexture(source.mirrored);
  source.texture = nullptr;
  source.mirrored = nullptr;
  source.textureOwner = nullptr;
}

// Nulls what it frees, because Clear also runs it over sources that Delete has already released.
void Pictures::Release(int source) {
  PictureSource& s = sources[source];
  DestroyTextures(s);
  if (s.surface != nullptr) SDL_FreeSurface(s.surface);
  s.surface = nullptr;
}

const Picture* Pictures::Find(int handle) const {
  long index = static_cast<long>(handle) - kFirstHandle;
  if (index < 0 || index >= static_cast<long>(pictures.size())) return nullptr;
  const Picture& picture = pictures[index];
  return picture.live ? &picture : nullptr;
}

const PictureSource* Pictures::SourceOf(int handle) const {
  const Picture* picture = Find(handle);
  return picture == nullptr ? nullptr : &sources[picture->source];
}

SDL_Texture* Pictures::Texture(int handle, SDL_Renderer* renderer) {
  const Picture* picture = Find(handle);
  if (picture == nullptr || renderer == nullptr) return nullptr;
  PictureSource& source = sources[picture->source];
  if (source.texture != nullptr && source.textureOwner == renderer) return source.texture;
  DestroyTextures(source);
  if (!Decode(source)) return nullptr;
  // Must be worked out before the surface is freed; DrawPart reads it after asking for the
  // texture.
  source.opaque = IsOpaque(source.surface);
  source.texture = SDL_CreateTextureFromSurface(renderer, source.surface);
  source.textureOwner = renderer;
  // The pixels live on in the texture; a new renderer decodes the file again.
  SDL_FreeSurface(source.surface);
  source.surface = nullptr;
  return source.texture;
}

SDL_Texture* Pictures::MirroredTexture(int handle, SDL_Renderer* renderer) {
  // Called first because it drops both textures when the renderer has changed, so a mirrored one
  // found below belongs to this renderer.
  if (Texture(handle, renderer) == nullptr) return nullptr;
  PictureSource& source = sources[Find(handle)->source];
  if (source.mirrored != nullptr) return source.mirrored;
  if (!Decode(source)) return nullptr;
  // The whole source is mirrored, not one picture, so the caller must mirror the rectangle's x
  // too: in a sheet 256 wide, x = 64 with width 32 becomes 160.
  if (SDL_Surface* mirrored = Mirror(source.surface)) {
    source.mirrored = SDL_CreateTextureFromSurface(renderer, mirrored);
    SDL_FreeSurface(mirrored);
  }
  SDL_FreeSurface(source.surface);
  source.surface = nullptr;
  return source.mirrored;
}

// Pictures and handles stay valid; the next Texture call decodes and uploads again.
void Pictures::DropTextures() {
  for (PictureSource& source : sources) DestroyTextures(source);
}

void Pictures::Clear() {
  for (size_t i = 0; i < sources.size(); ++i) Release(static_cast<int>(i));
  sources.clear();
  // Numbering starts again at 1, so a handle kept from before may come to name a different
  // picture.
  pictures.clear();
}

int Pictures::LiveCount() const {
  int live = 0;
  for (const Picture& picture : pictures) live += picture.live ? 1 : 0;
  return live;
}

}  // namespace platform

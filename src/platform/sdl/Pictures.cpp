// Platform layer: SDL2 backend.
#include "platform/sdl/Pictures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/files/FilePath.h"
#include "platform/sdl/ImageSize.h"
#include "platform/Machine.h"
#include "platform/sdl/TextureUpload.h"

namespace platform {

namespace {

// Does nothing when the pixels are already there. The surface belongs to the source until someone
// frees it and sets it to null.
bool Decode(PictureSource& source) {
  if (source.surface != nullptr) return true;
  source.surface = IMG_Load(source.opened.c_str());
  return source.surface != nullptr;
}

// Whether every pixel of the decoded picture has full alpha.
bool IsOpaque(SDL_Surface* surface) {
  // Without an alpha channel, only a colour key can make pixels transparent.
  if (surface->format->Amask == 0) return !SDL_HasColorKey(surface);
  // Pixels that cannot be read count as not opaque.
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < surface->h && opaque; ++y) {
    const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < surface->w && opaque; ++x) {
      Uint32 pixel = 0;
      // Copies just the pixel's own bytes, as a three-byte pixel is neither aligned nor as wide as
      // a Uint32.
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
    // Swaps whole pixels from both ends inwards; with a width of 5, 0 and 4 then 1 and 3 change
    // places and 2 stays. The caller frees the copy.
    for (int left = 0, right = mirrored->w - 1; left < right; ++left, --right) {
      std::swap_ranges(row + left * bytes, row + (left + 1) * bytes, row + right * bytes);
    }
  }
  return mirrored;
}

}  // namespace

Pictures::~Pictures() { Clear(); }

// Returns a source that no picture uses yet, so the caller must either add a picture to it or
// Release it. Without `decode` only the header is read, and the pixels are loaded when a texture
// is first wanted.
int Pictures::OpenSource(const char* path, bool decode) {
  if (path == nullptr) return -1;
  PictureSource source;
  source.file = path;
  source.opened = ResolvePath(path);
  // The size comes from the header before anything is decoded; only PNG and
  // JPEG headers are read, so no other format can claim a size unchecked.
  if (!ReadImageSize(source.opened, &source.width, &source.height)) return -1;
  if (!FitsPictureLimits(source.width, source.height)) {
    std::fprintf(stderr,
                 "lumivane: %s: a picture of %d x %d pixels is over the limit "
                 "(%d a side, %lld MB): not loaded\n",
                 path, source.width, source.height, kMaxPictureSide, kMaxPictureBytes >> 20);
    return -1;
  }
  if (decode) {
    if (!Decode(source)) return -1;
    // Once decoded, the real surface size replaces the one from the header.
    source.width = source.surface->w;
    source.height = source.surface->h;
  }
  // The pointer is kept because the source is moved into the pool; if no slot is given, the
  // surface has to be freed here.
  SDL_Surface* pixels = source.surface;
  const int handle = sources.Add(std::move(source));
  if (handle < 0 && pixels != nullptr) SDL_FreeSurface(pixels);
  return handle;
}

// `source` must be a live handle. Each picture added raises its user count, which Delete lowers
// again. The cell is the position within a Divide, or -1 for other pictures.
int Pictures::AddPicture(int source, SDL_Rect rect, int cell) {
  Picture picture;
  picture.source = source;
  picture.rect = rect;
  picture.cell = cell;
  const int handle = pictures.Add(picture);
  if (handle > 0) sources.Find(source)->users++;
  return handle;
}

int Pictures::Load(const char* path, bool decode) {
  const int source = OpenSource(path, decode);
  if (source < 0) return -1;
  const PictureSource& opened = *sources.Find(source);
  const int handle = AddPicture(source, SDL_Rect{0, 0, opened.width, opened.height}, -1);
  // No picture holds the source, so no later Delete would ever free it.
  if (handle < 0) Release(source);
  return handle;
}

int Pictures::Divide(const char* path, int count, int across, int down, int width, int height,
                     int* handles, bool decode) {
  if (handles == nullptr || count <= 0) return -1;
  // Filled before the other checks, so a failed call leaves -1 in each place rather than old
  // values.
  for (int i = 0; i < count; ++i) handles[i] = -1;
  if (across <= 0 || down <= 0 || width <= 0 || height <= 0 || count > across * down) return -1;
  const int source = OpenSource(path, decode);
  if (source < 0) return -1;
  const PictureSource& opened = *sources.Find(source);
  // The whole grid must fit, even when `count` uses only part of it. The products are widened
  // before comparing.
  if (static_cast<long>(across) * width > opened.width ||
      static_cast<long>(down) * height > opened.height) {
    Release(source);
    return -1;
  }
  for (int i = 0; i < count; ++i) {
    // Cells run left to right, then down: with 4 across and 32 x 32 cells, number 6 is column 2,
    // row 1, at (64, 32).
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
  // Stored relative to the source, not the parent: 8 into a picture at x 64 gives 72. The new
  // picture counts as a user of the source, so it outlives the deletion of its parent.
  SDL_Rect rect{from->rect.x + x, from->rect.y + y, width, height};
  return AddPicture(from->source, rect, -1);
}

int Pictures::Delete(int handle) {
  const Picture* found = Find(handle);
  if (found == nullptr) return -1;
  // Copied out first, because `found` points into the slot that Remove gives up.
  const int source = found->source;
  pictures.Remove(handle);
  PictureSource* from = sources.Find(source);
  // Pictures cut from one file share its pixels, so only the last one to go releases them.
  if (--from->users == 0) Release(source);
  return 0;
}

// Both textures go together because they share the one textureOwner.
void Pictures::DestroyTextures(PictureSource& source) {
  if (source.texture != nullptr) SDL_DestroyTexture(source.texture);
  if (source.mirrored != nullptr) SDL_DestroyTexture(source.mirrored);
  source.texture = nullptr;
  source.mirrored = nullptr;
  source.textureOwner = nullptr;
}

// Frees the source's pixels and its slot; every picture cut from it is gone.
void Pictures::Release(int source) {
  PictureSource* s = sources.Find(source);
  if (s == nullptr) return;
  DestroyTextures(*s);
  if (s->surface != nullptr) SDL_FreeSurface(s->surface);
  sources.Remove(source);
}

const Picture* Pictures::Find(int handle) const { return pictures.Find(handle); }

const PictureSource* Pictures::SourceOf(int handle) const {
  const Picture* picture = Find(handle);
  return picture == nullptr ? nullptr : sources.Find(picture->source);
}

SDL_Texture* Pictures::Texture(int handle, SDL_Renderer* renderer) {
  const Picture* picture = Find(handle);
  if (picture == nullptr || renderer == nullptr) return nullptr;
  return SourceTexture(*sources.Find(picture->source), renderer);
}

SDL_Texture* Pictures::SourceTexture(PictureSource& source, SDL_Renderer* renderer) {
  // A cached texture is good only for the renderer that made it.
  if (source.texture != nullptr && source.textureOwner == renderer) return source.texture;
  // A file that failed once is neither read nor reported again, though this may be called every
  // frame.
  if (source.undecodable) return nullptr;
  DestroyTextures(source);
  if (!Decode(source)) {
    source.undecodable = true;
    NoteFailedLoad("picture", source.file.c_str());
    return nullptr;
  }
  // Worked out while the surface still exists; MirroredTexture relies on the stored answer later.
  source.opaque = IsOpaque(source.surface);
  source.texture = UploadTexture(renderer, source.surface, !source.opaque);
  source.textureOwner = renderer;
  // The pixels live on in the texture; a new renderer decodes the file again.
  SDL_FreeSurface(source.surface);
  source.surface = nullptr;
  return source.texture;
}

SDL_Texture* Pictures::MirroredTexture(int handle, SDL_Renderer* renderer) {
  // This call must come first: for a new renderer it drops the old mirrored texture and sets
  // `opaque`, so a mirrored texture found below belongs to this renderer.
  if (Texture(handle, renderer) == nullptr) return nullptr;
  PictureSource& source = *sources.Find(Find(handle)->source);
  if (source.mirrored != nullptr) return source.mirrored;
  // SourceTexture freed the surface after its upload, so the file is usually decoded a second time
  // here, once per renderer if the upload succeeds.
  if (!Decode(source)) return nullptr;
  if (SDL_Surface* mirrored = Mirror(source.surface)) {
    source.mirrored = UploadTexture(renderer, mirrored, !source.opaque);
    SDL_FreeSurface(mirrored);
  }
  SDL_FreeSurface(source.surface);
  source.surface = nullptr;
  return source.mirrored;
}

// Uploads ahead of drawing; sources that already have a texture for this renderer return at once.
void Pictures::UploadWaiting(SDL_Renderer* renderer) {
  if (renderer == nullptr) return;
  sources.ForEach([this, renderer](int, PictureSource& source) { SourceTexture(source, renderer); });
}

// Handles and sizes stay valid, and the next request for a texture decodes the file again.
void Pictures::DropTextures() {
  sources.ForEach([](int, PictureSource& source) { DestroyTextures(source); });
}

void Pictures::Clear() {
  // Textures and surfaces are freed before the pools are emptied, since the sources hold the
  // pointers to them.
  sources.ForEach([](int, PictureSource& source) {
    DestroyTextures(source);
    if (source.surface != nullptr) SDL_FreeSurface(source.surface);
  });
  sources.Clear();
  pictures.Clear();
}

int Pictures::LiveCount() const { return pictures.LiveCount(); }

// Counts the slots of both pools, whereas LiveCount covers pictures alone.
int Pictures::SlotCount() const { return pictures.SlotCount() + sources.SlotCount(); }

}  // namespace platform

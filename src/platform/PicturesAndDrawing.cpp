// Platform layer: facade.
// Picture handles and drawing.

#include <algorithm>
#include <cmath>

#include "platform/Machine.h"
#include "platform/Platform.h"

using platform::Machine;
using platform::TheMachine;

namespace {

constexpr double kRadiansToDegrees = 180.0 / 3.14159265358979323846;

// Pixels are decoded at load time only when a real window shows them; tools
// that draw offscreen decode on first use. Nor are the pictures loaded before
// the first frame decoded then: the title comes up at once, and they wait for
// their first draw or for the next screen's loading, whichever comes first.
bool DecodeAtLoad() {
  return !platform::IsDeterministic() && TheMachine().frameShown;
}

// Draws `part` of the picture (in the picture's own pixels) into `target`.
void DrawPart(int handle, const SDL_Rect& part, SDL_FRect target, double degrees, bool mirror, int transparent) {
  Machine& m = TheMachine();
  if (!m.screen.IsOpen()) return;
  const platform::Picture* picture = m.pictures.Find(handle);
  if (picture == nullptr) return;
  SDL_Texture* texture = m.pictures.Texture(handle, m.screen.TextureOwner());
  const platform::PictureSource& source = *m.pictures.SourceOf(handle);
  SDL_Rect rect{picture->rect.x + part.x, picture->rect.y + part.y, part.w, part.h};
  const bool unscaled = target.w == static_cast<float>(rect.w) && target.h == static_cast<float>(rect.h);
  if (mirror && degrees == 0.0 && unscaled && m.screen.MirrorsSlowly()) {
    if (SDL_Texture* mirrored = m.pictures.MirroredTexture(handle, m.screen.TextureOwner())) {
      texture = mirrored;
      rect.x = source.width - rect.x - rect.w;
      mirror = false;
    }
  }
  // An opaque picture looks the same copied as blended, unless turned (its corners).
  const bool opaque = source.opaque && degrees == 0.0;
  m.screen.DrawTexture(texture, rect, target, degrees, mirror, transparent != FALSE && !opaque);
}

void Draw(int handle, SDL_FRect target, double degrees, bool mirror, int transparent) {
  const platform::Picture* picture = TheMachine().pictures.Find(handle);
  if (picture == nullptr) return;
  DrawPart(handle, SDL_Rect{0, 0, picture->rect.w, picture->rect.h}, target, degrees, mirror, transparent);
}

// In a real window the pictures go to the graphics card at load time, so the
// first frame that shows them does not stall; those that waited go first.
void Upload(int handle) {
  Machine& m = TheMachine();
  if (!DecodeAtLoad() || !m.screen.IsOpen()) return;
  m.pictures.UploadWaiting(m.screen.TextureOwner());
  m.pictures.Texture(handle, m.screen.TextureOwner());
}

SDL_FRect PictureAt(const platform::Picture* picture, int x, int y) {
  float w = picture == nullptr ? 0.0f : static_cast<float>(picture->rect.w);
  float h = picture == nullptr ? 0.0f : static_cast<float>(picture->rect.h);
  return SDL_FRect{static_cast<float>(x), static_cast<float>(y), w, h};
}

// Nothing is drawn without a window (the headless runs of tests and tools) or
// without a picture, so those draws stop after the call record.
bool Shows(const Machine& m, const platform::Picture* picture) {
  return picture != nullptr && m.screen.IsOpen();
}

// DrawGraph and DrawTurnGraph: the picture unscaled with its corner at (x, y),
// mirrored left to right when `turn`.
int DrawAtCorner(const char* call, int x, int y, int handle, int transparent, bool turn) {
  Machine& m = TheMachine();
  const platform::Picture* picture = m.pictures.Find(handle);
  if (platform::Recording()) {
    platform::RecordPicture(call,
                            {static_cast<double>(x), static_cast<double>(y),
                             static_cast<double>(handle), static_cast<double>(transparent)},
                            handle);
  }
  if (Shows(m, picture)) Draw(handle, PictureAt(picture, x, y), 0.0, turn, transparent);
  return picture == nullptr ? -1 : 0;
}

}  // namespace

int LoadGraph(const char* path, int) {
  int handle = TheMachine().pictures.Load(path, DecodeAtLoad());
  if (handle == -1) platform::NoteFailedLoad("picture", path);
  Upload(handle);
  platform::Record("LoadGraph", {static_cast<double>(handle)}, path == nullptr ? "" : path);
  return handle;
}

int LoadDivGraph(const char* path, int count, int across, int down, int width, int height,
                 int* handles, int) {
  int result = TheMachine().pictures.Divide(path, count, across, down, width, height, handles,
                                            DecodeAtLoad());
  if (result == 0) Upload(handles[0]);
  if (result != 0) platform::NoteFailedLoad("picture", path);
  platform::Record("LoadDivGraph",
                   {static_cast<double>(count), static_cast<double>(across),
                    static_cast<double>(down), static_cast<double>(width),
                    static_cast<double>(height), static_cast<double>(result)},
                   path == nullptr ? "" : path);
  return result;
}

int DerivationGraph(int srcX, int srcY, int width, int height, int srcHandle) {
  return TheMachine().pictures.Derive(srcX, srcY, width, height, srcHandle);
}

int DeleteGraph(int handle) {
  platform::RecordPicture("DeleteGraph", {static_cast<double>(handle)}, handle);
  return TheMachine().pictures.Delete(handle);
}

int GetGraphSize(int handle, int* width, int* height) {
  const platform::Picture* picture = TheMachine().pictures.Find(handle);
  if (picture == nullptr) return -1;
  if (width != nullptr) *width = picture->rect.w;
  if (height != nullptr) *height = picture->rect.h;
  return 0;
}

int DrawGraph(int x, int y, int handle, int transparent) {
  return DrawAtCorner("DrawGraph", x, y, handle, transparent, false);
}

int DrawRotaGraph(int x, int y, double scale, double angle, int handle, int transparent,
                  int turn) {
  Machine& m = TheMachine();
  const platform::Picture* picture = m.pictures.Find(handle);
  if (platform::Recording()) {
    platform::RecordPicture("DrawRotaGraph",
                            {static_cast<double>(x), static_cast<double>(y), scale, angle,
                             static_cast<double>(handle), static_cast<double>(transparent),
                             static_cast<double>(turn)},
                            handle);
  }
  if (!Shows(m, picture)) return picture == nullptr ? -1 : 0;
  SDL_FRect target = PictureAt(picture, x, y);
  target.w = static_cast<float>(target.w * scale);
  target.h = static_cast<float>(target.h * scale);
  target.x -= target.w / 2.0f;
  target.y -= target.h / 2.0f;
  Draw(handle, target, angle * kRadiansToDegrees, turn != FALSE, transparent);
  return 0;
}

int DrawTurnGraph(int x, int y, int handle, int transparent) {
  return DrawAtCorner("DrawTurnGraph", x, y, handle, transparent, true);
}

int DrawRectGraph(int x, int y, int srcX, int srcY, int width, int height, int handle, int transparent,
                  int turn) {
  Machine& m = TheMachine();
  const platform::Picture* picture = m.pictures.Find(handle);
  if (platform::Recording()) {
    platform::RecordPicture("DrawRectGraph",
                            {static_cast<double>(x), static_cast<double>(y), static_cast<double>(srcX),
                             static_cast<double>(srcY), static_cast<double>(width), static_cast<double>(height),
                             static_cast<double>(handle), static_cast<double>(transparent),
                             static_cast<double>(turn)},
                            handle);
  }
  if (!Shows(m, picture)) return picture == nullptr ? -1 : 0;
  // The part is cut to the picture; the screen rectangle loses the same rows and
  // columns (a mirrored part's left columns land on its right).
  const int left = std::max(srcX, 0);
  const int top = std::max(srcY, 0);
  const int right = std::min(srcX + width, picture->rect.w);
  const int bottom = std::min(srcY + height, picture->rect.h);
  if (right <= left || bottom <= top) return 0;
  const int shiftX = turn != FALSE ? srcX + width - right : left - srcX;
  const SDL_FRect target{static_cast<float>(x + shiftX), static_cast<float>(y + top - srcY),
                         static_cast<float>(right - left), static_cast<float>(bottom - top)};
  DrawPart(handle, SDL_Rect{left, top, right - left, bottom - top}, target, 0.0, turn != FALSE, transparent);
  return 0;
}

int DrawBox(int x1, int y1, int x2, int y2, unsigned int colour, int filled) {
  platform::RecordPicture("DrawBox",
                          {static_cast<double>(x1), static_cast<double>(y1),
                           static_cast<double>(x2), static_cast<double>(y2),
                           static_cast<double>(colour), static_cast<double>(filled)},
                          -1);
  SDL_Rect rect{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
  TheMachine().screen.DrawRect(rect, colour, filled != FALSE);
  return 0;
}

int SetDrawBright(int red, int green, int blue) {
  Machine& m = TheMachine();
  m.screen.bright[0] = std::clamp(red, 0, 255);
  m.screen.bright[1] = std::clamp(green, 0, 255);
  m.screen.bright[2] = std::clamp(blue, 0, 255);
  platform::Record("SetDrawBright", {static_cast<double>(red), static_cast<double>(green),
                                     static_cast<double>(blue)});
  return 0;
}

int SetDrawMode(int mode) {
  TheMachine().screen.drawMode = mode == 1 ? 1 : 0;
  platform::Record("SetDrawMode", {static_cast<double>(mode)});
  return 0;
}

unsigned int GetColor(int red, int green, int blue) {
  auto byte = [](int v) { return static_cast<unsigned int>(std::clamp(v, 0, 255)); };
  return (byte(red) << 16) | (byte(green) << 8) | byte(blue);
}

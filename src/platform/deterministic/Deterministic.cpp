// Platform layer: deterministic twin.
#include "platform/deterministic/Deterministic.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <system_error>

#include "platform/Machine.h"
#include "platform/Platform.h"

using platform::Machine;
using platform::TheMachine;

namespace det {

// Drives and inspects the one Machine that TheMachine() returns: the setters change its input,
// clock, faults and switches, and the readers give back the record, the failed loads, the table
// counts and the screen. Reset gives a run its known starting point, with recording on and the
// random generator seeded, so it goes before the setters of that run, whose input and faults it
// would wipe. WriteTestPicture stands apart: it uses no Machine and only makes a file for tests to
// load.
void Reset(std::uint32_t seed) {
  Machine& m = TheMachine();
  m.pictures.Clear();
  m.sounds.Clear();
  platform::CloseDataFiles();
  m.screen.Close();
  // Full brightness and draw mode 0 match the defaults in det::Call.
  m.screen.bright[0] = m.screen.bright[1] = m.screen.bright[2] = 255;
  m.screen.drawMode = 0;
  m.input.ReleaseAll();
  static const platform::Bindings kDefaultBindings;  // built once: a reset comes before every fuzz run
  m.input.Controls() = kDefaultBindings;
  m.input.UsePad(PAD_FAMILY_NONE);
  m.console.Clear();
  m.recorder.Clear();
  m.failedLoads.Clear();
  m.recording = true;
  m.random.seed(seed);
  m.title.clear();
  m.windowed = true;
  m.width = 1024;
  m.height = 768;
  m.initialized = false;
  m.closed = false;
  m.offscreenWanted = false;
  m.virtualClock = 0;
  m.realClock.Start();
  m.fileFaults = platform::FileFaults{};
  // A fresh script drops the log and the feed together and also forgets the last reading.
  m.clockScript = {};
  m.watchStartMs = 0;
  m.watchFrames = 0;
}

void SetKey(int code, bool down) { TheMachine().input.SetKey(code, down); }

void ReleaseAllKeys() { TheMachine().input.ReleaseAll(); }

void SetPad(int bits) { TheMachine().input.SetPad(bits); }

void SetPadButtons(int buttons) { TheMachine().input.SetPadButtons(buttons); }

void UnplugPad() { TheMachine().input.NoteUnplugged(); }

void UsePad(int family) { TheMachine().input.UsePad(family); }

void AdvanceClock(int ms) {
  // Zero and negative steps are ignored, so this call cannot turn the clock back.
  if (ms > 0) TheMachine().virtualClock += ms;
}

int Clock() { return TheMachine().virtualClock; }

void SetRecording(bool on) { TheMachine().recording = on; }

// This is the live record, not a copy: ClearCalls and Reset empty it under the caller's reference,
// while CallsNamed returns copies that outlast them.
const std::vector<Call>& Calls() { return TheMachine().recorder.Calls(); }

void ClearCalls() { TheMachine().recorder.Clear(); }

std::vector<Call> CallsNamed(const std::string& name) {
  std::vector<Call> named;
  for (const Call& call : Calls()) {
    if (call.name == name) named.push_back(call);
  }
  return named;
}

const std::vector<std::string>& FailedLoads() { return TheMachine().failedLoads.Paths(); }

int LiveGraphCount() { return TheMachine().pictures.LiveCount(); }

int LiveSoundCount() { return TheMachine().sounds.LiveCount(); }

int GraphSlotCount() { return TheMachine().pictures.SlotCount(); }

int SoundSlotCount() { return TheMachine().sounds.SlotCount(); }

void SeedRandom(std::uint32_t seed) { TheMachine().random.seed(seed); }

void PressWatchStop() {
  Machine& m = TheMachine();
  // Without watchReturns the press has no effect and leaves no stop behind.
  if (m.watchReturns) m.watchStopped = true;
}

void EnableOffscreenRendering(bool on) {
  Machine& m = TheMachine();
  m.offscreenWanted = on;
  // An SDL texture belongs to the renderer that made it, so the textures go before the screen is
  // opened or closed.
  m.pictures.DropTextures();
  // Before initialization only the wish in offscreenWanted is noted, as no screen is opened here
  // yet.
  if (on && m.initialized) {
    m.screen.OpenOffscreen(m.width, m.height);
  } else if (!on) {
    m.screen.Close();
  }
}

int SaveScreenPng(const char* path) { return TheMachine().screen.SavePng(path); }

unsigned int ScreenPixel(int x, int y) { return TheMachine().screen.Pixel(x, y); }

// Any negative count is stored as -1, the value that means no fault; 0 is kept as a real limit.
void FailReadsAfter(int bytes) { TheMachine().fileFaults.readFailsAfter = bytes < 0 ? -1 : bytes; }

void FailWriteStep(WriteStep step) {
  platform::FileFaults& faults = TheMachine().fileFaults;
  // Each flag is set from its own comparison, so choosing one step switches the other three off,
  // and None clears all four.
  faults.write = step == WriteStep::Write;
  faults.fileSync = step == WriteStep::FileSync;
  faults.rename = step == WriteStep::Rename;
  faults.folderSync = step == WriteStep::FolderSync;
}

void CloseWindow() { TheMachine().closed = true; }

bool IsSoundPlaying(int handle) {
  const platform::Sound* sound = TheMachine().sounds.Find(handle);
  // An unknown handle counts as not playing.
  return sound != nullptr && sound->playing;
}

int WriteTestPicture(const char* path, int width, int height) {
  if (path == nullptr || width <= 0 || height <= 0) return -1;
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ignored;
  // A bare file name has no parent and needs no folder. An error here is passed over because the
  // save below then fails and gives -1.
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return -1;
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0xC8, 0x78, 0x28, 255));
  // The right part takes the odd column: width 5 gives x 2 and width 3, and width 1 gives x 0 and
  // width 1, leaving no left part.
  SDL_Rect right{width / 2, 0, width - width / 2, height};
  SDL_FillRect(surface, &right, SDL_MapRGBA(surface->format, 0x28, 0x78, 0xC8, 255));
  std::string name(path);
  // The match is exact, so ".JPG" and ".jpeg" are written as PNG, and so is a name that is nothing
  // but ".jpg".
  bool jpeg = name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0;
  int result = (jpeg ? IMG_SaveJPG(surface, path, 95) : IMG_SavePNG(surface, path)) == 0 ? 0 : -1;
  SDL_FreeSurface(surface);
  return result;
}

}  // namespace det

// Platform layer: facade.
#pragma once
// The platform's one set of state, shared by both modes.

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/deterministic/ClockScript.h"
#include "platform/sdl/DebugConsole.h"
#include "platform/FailedLoads.h"
#include "platform/sdl/FocusVeil.h"
#include "platform/sdl/Input.h"
#include "platform/sdl/MillisecondClock.h"
#include "platform/sdl/Pictures.h"
#include "platform/PlatformMode.h"
#include "platform/deterministic/Recorder.h"
#include "platform/sdl/Screen.h"
#include "platform/sdl/Sounds.h"

namespace platform {

// Faults the deterministic mode puts into the save and settings file calls.
struct FileFaults {
  int readFailsAfter = -1;  // a small-file read fails after this many bytes; -1: never
  bool write = false;       // the steps of an atomic write that fail with EIO
  bool fileSync = false;
  bool rename = false;
  bool folderSync = false;
};

struct Machine {
  Screen screen;  // declared first, so the textures below go before the renderer
  Pictures pictures;
  Sounds sounds;
  Input input;
  DebugConsole console;
  FocusVeil veil;
  Recorder recorder;
  FailedLoads failedLoads;
  ClockScript clockScript;
  std::vector<std::FILE*> dataFiles;  // FileRead handles, index + 1
  std::mt19937 random{1};
  FileFaults fileFaults;

  std::string title;
  bool windowed = true;
  int width = 1024;
  int height = 768;

  bool initialized = false;
  bool closed = false;
  bool sdlStarted = false;
  bool audioOpen = false;
  bool focusLost = false;  // the game waits after this frame is shown
  bool suspended = false;  // the game waits for the focus
  std::int64_t suspendedAt = 0;  // when it began to wait, on the real clock
  bool offscreenWanted = false;
  bool frameShown = false;  // a frame has been shown since the library started
  bool recording = true;
  int virtualClock = 0;
  MillisecondClock realClock;  // GetNowCount and SleepMs in the real modes
  std::uint64_t watchStartMs = 0;  // watch mode: real time of the first frame shown
  std::uint64_t watchFrames = 0;   // watch mode: frames shown since then
  // A watch inside the game: Escape or the pad's back ends the watch, not the program.
  bool watchReturns = false;
  bool watchStopped = false;
};

// Inline: every platform call, and so every drawing call of a frame, asks for it.
inline Machine& TheMachine() {
  static Machine machine;
  return machine;
}
inline bool IsDeterministic() { return GetPlatformMode() == PlatformMode::Deterministic; }
// Virtual clock, scripted input and seeded random numbers (both modes but the plain SDL one).
bool IsScripted();

// Notes a load that found nothing (see FailedLoads).
void NoteFailedLoad(const char* what, const char* path);

// Closes every data file handle.
void CloseDataFiles();

// The deterministic mode with its call record on.
inline bool Recording() { return IsDeterministic() && TheMachine().recording; }

// Records a call in the deterministic mode; does nothing in the SDL mode. The
// arguments are only copied when the record is on, so drawing stays cheap without it.
void Record(const char* name, std::initializer_list<double> args, std::string_view text = {});
// The same for a call about a picture or sound handle: its file (and cell) go along.
void RecordPicture(const char* name, std::initializer_list<double> args, int handle);
void RecordSound(const char* name, std::initializer_list<double> args, int handle);

}  // namespace platform

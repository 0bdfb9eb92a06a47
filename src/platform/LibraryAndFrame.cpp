// Platform layer: facade.
// Library start and end, the window and the frame.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>

#include "platform/Host.h"
#include "platform/Machine.h"
#include "platform/Platform.h"
#include "platform/PlatformMode.h"

using platform::IsDeterministic;
using platform::IsScripted;
using platform::Machine;
using platform::TheMachine;

namespace {

void OpenAudio(Machine& m) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::fprintf(stderr, "no sound: %s\n", SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  Mix_AllocateChannels(16);
  m.audioOpen = true;
}

#ifndef LUMIVANE_APP_ID
#define LUMIVANE_APP_ID "lumivane"
#endif

// Desktops group a window with its launcher entry by this class (X11) or id
// (Wayland), so both carry the application id; a class set by the player wins.
void NameTheWindowClass() {
  setenv("SDL_VIDEO_X11_WMCLASS", LUMIVANE_APP_ID, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", LUMIVANE_APP_ID, 0);
  SDL_SetHint(SDL_HINT_APP_NAME, "Lumivane");
}

// Pads SDL does not know: SDL itself reads the file named by
// SDL_GAMECONTROLLERCONFIG_FILE; a "gamecontrollerdb.txt" in the working
// (player's) folder is added after it, so its lines win.
void AddControllerMappings() {
  constexpr const char* kMappingFile = "gamecontrollerdb.txt";
  if (access(kMappingFile, R_OK) != 0) return;
  if (SDL_GameControllerAddMappingsFromFile(kMappingFile) < 0) {
    std::fprintf(stderr, "cannot read %s: %s\n", kMappingFile, SDL_GetError());
  }
}

int StartSdl(Machine& m) {
  NameTheWindowClass();
  // A pad's buttons count by where they sit (south confirms on every pad), not by their labels.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
    return -1;
  }
  m.sdlStarted = true;
  m.realClock.Start();
  if (!IsScripted()) m.random.seed(static_cast<std::uint32_t>(SDL_GetPerformanceCounter()));
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  OpenAudio(m);
  if (!m.screen.OpenWindow(m.title, !m.windowed, m.width, m.height)) {
    std::fprintf(stderr, "cannot open the window: %s\n", SDL_GetError());
    return -1;
  }
  AddControllerMappings();
  m.input.OpenFirstController();
  return 0;
}

// The veil over the shown frame; over black when the window must be drawn again.
void ShowVeil(Machine& m, bool again) {
  if (again) m.screen.Clear();
  SDL_Renderer* renderer = m.screen.Renderer();  // pays the clear, if one is owed
  if (renderer == nullptr) return;
  m.veil.Draw(renderer, m.width, m.height);
  SDL_RenderPresent(renderer);
}

// Focus lost: no frames, no sound and no clock until the window has it back.
void BeginSuspend(Machine& m) {
  m.suspendedAt = m.realClock.Elapsed();
  m.suspended = true;
  if (m.audioOpen) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  }
  m.input.ReleaseAll();
}

void EndSuspend(Machine& m) {
  m.suspended = false;
  m.realClock.AddSuspended(m.realClock.Elapsed() - m.suspendedAt);
  if (m.audioOpen) {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

// One event while the game waits; true when the wait is over.
bool EndsTheWait(Machine& m, const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    m.closed = true;
    return true;
  }
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return true;
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) ShowVeil(m, true);
  if (event.type == SDL_CONTROLLERDEVICEADDED || event.type == SDL_CONTROLLERDEVICEREMOVED) {
    m.input.HandleEvent(event);
  }
  return false;
}

// Blocks until the focus is back where the host allows it; else the frame loop
// asks WaitingForFocus.
void Suspend(Machine& m) {
  BeginSuspend(m);
  if (!platform::host::FocusWaitBlocks()) return;
  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    if (EndsTheWait(m, event)) break;
  }
  EndSuspend(m);
}

// Watch mode: the input comes from the script; the player can only stop it.
void PumpWatchEvents(Machine& m) {
  SDL_Event event;
  while (!m.closed && SDL_PollEvent(&event)) {
    const bool escape = event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE;
    const bool back = event.type == SDL_CONTROLLERBUTTONDOWN &&
                      (event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK ||
                       event.cbutton.button == SDL_CONTROLLER_BUTTON_START);
    if (event.type == SDL_QUIT) m.closed = true;
    if ((escape || back) && m.watchReturns) m.watchStopped = true;
    else if (escape || back) m.closed = true;
  }
}

// Watch mode: holds each shown frame to its moment on a 60 Hz grid (slower at an assisted pace) that starts
// with the first frame; after a stall the grid starts again rather than rushing.
void PaceWatchedFrame(Machine& m) {
  constexpr std::uint64_t kLateMs = 100;
  const std::uint64_t now = SDL_GetTicks64();
  if (m.watchFrames == 0) m.watchStartMs = now;
  m.watchFrames += 1;
  // An assisted pace shows fewer frames a second, the same frames.
  const std::uint64_t due = m.watchStartMs + m.watchFrames * 100000 / (60 * m.realClock.Pace());
  if (due > now) {
    SDL_Delay(static_cast<Uint32>(due - now));
  } else if (now - due > kLateMs) {
    m.watchStartMs = now;
    m.watchFrames = 0;
  }
}

void PumpEvents(Machine& m) {
  m.input.ForgetTaps();
  SDL_Event event;
  if (IsScripted()) {  // the script holds the keys, and a lost focus must not stop the run
    while (SDL_PollEvent(&event)) {}
    return;
  }
  while (!m.closed && SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      m.closed = true;
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      m.focusLost = true;  // this frame runs and is shown under the veil, then the game waits
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
      m.focusLost = false;
    } else if (m.input.HandleEvent(event) == platform::Input::Action::ToggleFullScreen) {
      m.windowed = !m.windowed;
      m.screen.SetFullScreen(!m.windowed);
    }
  }
}

}  // namespace

int DxLib_Init() {
  Machine& m = TheMachine();
  if (m.initialized) return 0;
  m.closed = false;
  if (IsDeterministic()) {
    if (m.offscreenWanted) m.screen.OpenOffscreen(m.width, m.height);
  } else if (StartSdl(m) != 0) {
    DxLib_End();
    return -1;
  }
  m.initialized = true;
  return 0;
}

int DxLib_End() {
  Machine& m = TheMachine();
  m.pictures.Clear();
  m.sounds.Clear();
  platform::CloseDataFiles();
  m.console.CloseFont();
  m.veil.Close();
  m.input.CloseController();
  m.screen.Close();
  if (m.audioOpen) {
    Mix_CloseAudio();
    Mix_Quit();
    m.audioOpen = false;
  }
  if (m.sdlStarted) {
    IMG_Quit();
    SDL_Quit();
    m.sdlStarted = false;
  }
  m.initialized = false;
  m.frameShown = false;
  return 0;
}

int SetMainWindowText(const char* title) {
  Machine& m = TheMachine();
  m.title = title == nullptr ? "" : title;
  m.screen.SetTitle(m.title);
  platform::Record("SetMainWindowText", {}, m.title);
  return 0;
}

int SetWindowIconID(int) { return 0; }  // the window always gets the UFO icon

int ChangeWindowMode(int windowed) {
  Machine& m = TheMachine();
  m.windowed = windowed != FALSE;
  m.screen.SetFullScreen(!m.windowed);
  platform::Record("ChangeWindowMode", {static_cast<double>(windowed)});
  return 0;
}

int GetWindowMode() { return TheMachine().windowed ? TRUE : FALSE; }

int SetGraphMode(int width, int height, int, int) {
  Machine& m = TheMachine();
  if (m.initialized || width <= 0 || height <= 0) return -1;
  m.width = width;
  m.height = height;
  return 0;
}

int SetDrawScreen(int) { return TheMachine().initialized ? 0 : -1; }

int ProcessMessage() {
  Machine& m = TheMachine();
  if (!IsDeterministic() && m.sdlStarted) {
    if (GetPlatformMode() == PlatformMode::Watch) PumpWatchEvents(m);
    else PumpEvents(m);
  }
  return m.closed ? -1 : 0;
}

int ClearDrawScreen() {
  Machine& m = TheMachine();
  platform::Record("ClearDrawScreen", {});
  m.screen.Clear();
  return m.closed ? -1 : 0;
}

int ScreenFlip() {
  Machine& m = TheMachine();
  platform::Record("ScreenFlip", {});
  if (!IsDeterministic()) m.console.Draw(m.screen.Renderer());
  if (m.focusLost && !IsDeterministic()) {
    m.focusLost = false;
    ShowVeil(m, false);
    Suspend(m);
    return 0;
  }
  m.screen.Present();
  m.frameShown = true;
  if (GetPlatformMode() == PlatformMode::Watch && m.sdlStarted) PaceWatchedFrame(m);
  return 0;
}

bool platform::WaitingForFocus() {
  Machine& m = TheMachine();
  if (!m.suspended) return false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (EndsTheWait(m, event)) {
      EndSuspend(m);
      return false;
    }
  }
  return true;
}

void HoldShownFrame(int ms) {
  Machine& m = TheMachine();
  if (IsDeterministic() || !m.sdlStarted || m.closed) return;
  if (m.audioOpen) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  }
  const std::uint64_t until = SDL_GetTicks64() + static_cast<std::uint64_t>(ms > 0 ? ms : 0);
  SDL_Event event;
  for (std::uint64_t now = SDL_GetTicks64(); now < until; now = SDL_GetTicks64()) {
    if (!SDL_WaitEventTimeout(&event, static_cast<int>(until - now))) continue;
    const bool pressed = event.type == SDL_KEYDOWN || event.type == SDL_CONTROLLERBUTTONDOWN;
    if (event.type == SDL_QUIT || pressed) break;
  }
}

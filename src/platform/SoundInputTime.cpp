// Platform layer: facade.
// Sound, input, time, chance and the debug print.

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/Machine.h"
#include "platform/Platform.h"

using platform::IsDeterministic;
using platform::IsScripted;
using platform::Machine;
using platform::TheMachine;

int LoadSoundMem(const char* path, int, int) {
  Machine& m = TheMachine();
  // The flag is true only outside the deterministic mode and with the audio device open.
  int handle = m.sounds.Load(path, !IsDeterministic() && m.audioOpen);
  if (handle == -1) platform::NoteFailedLoad("sound", path);
  platform::Record("LoadSoundMem", {static_cast<double>(handle)}, path == nullptr ? "" : path);
  return handle;
}

int PlaySoundMem(int handle, int playType, int topPosition) {
  platform::RecordSound("PlaySoundMem",
                        {static_cast<double>(handle), static_cast<double>(playType),
                         static_cast<double>(topPosition)},
                        handle);
  return TheMachine().sounds.Play(handle, playType == DX_PLAYTYPE_LOOP);
}

int StopSoundMem(int handle) {
  platform::RecordSound("StopSoundMem", {static_cast<double>(handle)}, handle);
  return TheMachine().sounds.Stop(handle);
}

int DeleteSoundMem(int handle) {
  // Recorded before the delete, so RecordSound runs while the sound table still has the entry as
  // it was.
  platform::RecordSound("DeleteSoundMem", {static_cast<double>(handle)}, handle);
  return TheMachine().sounds.Delete(handle);
}

int GetHitKeyStateAll(char* keyStates) {
  TheMachine().input.FillKeyStates(keyStates);
  return 0;
}

int GetJoypadInputState(int inputType) {
  // Only the first pad is answered; other input types read as no buttons held.
  return inputType == DX_INPUT_PAD1 ? TheMachine().input.PadBits() : 0;
}

int GetPadButtons() { return TheMachine().input.PadButtons(); }

int TakePadUnplugged() { return TheMachine().input.TakeUnplugged() ? 1 : 0; }

int GetNowCount() {
  Machine& m = TheMachine();
  // Scripted modes, and a program whose SDL has not started, read the virtual clock. Either
  // reading then passes through the clock script, where a feed can replace it and the log notes
  // what the caller receives.
  const int now = IsScripted() || !m.sdlStarted ? m.virtualClock : m.realClock.Now();
  return m.clockScript.Read(now);
}

int GetRand(int max) {
  // Returns without drawing, so such a call does not advance the random sequence a replay depends
  // on.
  if (max <= 0) return 0;
  unsigned long long draw = TheMachine().random();
  // The range includes max: for 9 the remainder by 10 gives 0 to 9. Adding 1 in the wider type
  // keeps the largest int from overflowing.
  return static_cast<int>(draw % (static_cast<unsigned long long>(max) + 1));
}

int SetGamePace(int percent) {
  TheMachine().realClock.SetPace(percent);
  return 0;
}

int GetGamePace() { return TheMachine().realClock.Pace(); }

void SleepMs(int ms) {
  if (ms <= 0) return;
  Machine& m = TheMachine();
  if (IsScripted() || !m.sdlStarted) {
    // Scripted time jumps without waiting: from 1000, a sleep of 16 sets the virtual clock to 1016
    // at once.
    m.virtualClock += ms;
  } else {
    m.realClock.Sleep(ms);
  }
}

int printfDx(const char* format, ...) {
  if (format == nullptr) return -1;
  va_list args;
  va_start(args, format);
  va_list copy;
  // Measuring the text uses up an argument list, so it works on a copy and leaves the original for
  // the real formatting.
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length < 0) {
    va_end(args);
    return -1;
  }
  // One extra place holds the terminating zero, which the line then leaves out: "abc" needs 4
  // chars and yields a line of 3.
  std::vector<char> text(static_cast<size_t>(length) + 1);
  std::vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  std::string line(text.data(), static_cast<size_t>(length));
  platform::Record("printfDx", {}, line);
  TheMachine().console.Add(line);
  return length;
}

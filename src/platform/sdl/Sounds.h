// Platform layer: SDL2 backend.
#pragma once
// Sound handles. With an audio device, OGG files stream as music (one at a
// time, stage and menu songs) and other files play as effects on free channels,
// so several effects can sound at once. Without one, handles only remember
// their file and whether they are playing.

#include <SDL_mixer.h>

#include <string>

#include "platform/SlotTable.h"

namespace platform {

struct Sound {
  std::string file;
  Mix_Music* music = nullptr;
  Mix_Chunk* chunk = nullptr;
  int channel = -1;
  bool playing = false;  // as far as the calls tell (the deterministic mode's view)
};

class Sounds {
 public:
  Sounds() = default;
  Sounds(const Sounds&) = delete;
  Sounds& operator=(const Sounds&) = delete;
  ~Sounds();

  // `device`: an audio device is open, so decode; otherwise only check the file.
  int Load(const char* path, bool device);
  int Play(int handle, bool loop);
  int Stop(int handle);
  int Delete(int handle);

  const Sound* Find(int handle) const;
  void Clear();
  int LiveCount() const;
  // Slots the table holds, live or free: flat however often sounds come and go.
  int SlotCount() const;

 private:
  void Halt(Sound& sound);

  SlotTable<Sound> sounds;
  Mix_Music* currentMusic = nullptr;  // the one song the mixer streams
};

}  // namespace platform

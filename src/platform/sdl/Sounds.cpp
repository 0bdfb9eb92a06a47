// Platform layer: SDL2 backend.
#include "platform/sdl/Sounds.h"

#include <unistd.h>

#include <cstring>

#include "platform/files/FilePath.h"

namespace platform {

namespace {

// Each handle stands for a streamed song, a decoded effect or, without a device, just a file name
// and a playing flag. Load chooses by file extension, and Play, Stop and Delete all pass through
// Halt, which silences the mixer only where it still holds this very sound.
bool IsOgg(const std::string& path) {
  return path.size() >= 4 && strcasecmp(path.c_str() + path.size() - 4, ".ogg") == 0;
}

}  // namespace

Sounds::~Sounds() { Clear(); }

int Sounds::Load(const char* path, bool device) {
  if (path == nullptr) return -1;
  Sound sound;
  sound.file = path;
  std::string opened = ResolvePath(path);
  if (device) {
    if (IsOgg(opened)) {
      sound.music = Mix_LoadMUS(opened.c_str());
    } else {
      sound.chunk = Mix_LoadWAV(opened.c_str());
    }
    if (sound.music == nullptr && sound.chunk == nullptr) return -1;
  } else if (access(opened.c_str(), R_OK) != 0) {
    return -1;
  }
  const int handle = sounds.Add(sound);
  if (handle < 0) {
    // The table took no entry, so nothing else would free what was just decoded.
    if (sound.music != nullptr) Mix_FreeMusic(sound.music);
    if (sound.chunk != nullptr) Mix_FreeChunk(sound.chunk);
  }
  return handle;
}

const Sound* Sounds::Find(int handle) const { return sounds.Find(handle); }

int Sounds::Play(int handle, bool loop) {
  Sound* sound = sounds.Find(handle);
  if (sound == nullptr) return -1;
  // Playing a sound again restarts it instead of layering it over itself.
  Halt(*sound);
  if (sound->music != nullptr) {
    sounds.ForEach([](int, Sound& other) {
      if (other.music != nullptr) other.playing = false;
    });
    // The mixer counts differently: 1 plays a song once, while an effect takes 0 repeats; -1 loops
    // either.
    Mix_PlayMusic(sound->music, loop ? -1 : 1);
    currentMusic = sound->music;
  } else if (sound->chunk != nullptr) {
    sound->channel = Mix_PlayChannel(-1, sound->chunk, loop ? -1 : 0);
  }
  sound->playing = true;
  return 0;
}

void Sounds::Halt(Sound& sound) {
  if (sound.music != nullptr && sound.music == currentMusic) {
    Mix_HaltMusic();
    currentMusic = nullptr;
  }
  // A finished effect's channel may since have gone to another sound, so the chunk is compared
  // before halting.
  if (sound.chunk != nullptr && sound.channel >= 0 && Mix_GetChunk(sound.channel) == sound.chunk) {
    Mix_HaltChannel(sound.channel);
  }
  sound.channel = -1;
  sound.playing = false;
}

int Sounds::Stop(int handle) {
  Sound* sound = sounds.Find(handle);
  if (sound == nullptr) return -1;
  Halt(*sound);
  return 0;
}

int Sounds::Delete(int handle) {
  Sound* sound = sounds.Find(handle);
  if (sound == nullptr) return -1;
  Halt(*sound);
  if (sound->music != nullptr) Mix_FreeMusic(sound->music);
  if (sound->chunk != nullptr) Mix_FreeChunk(sound->chunk);
  sounds.Remove(handle);
  return 0;
}

void Sounds::Clear() {
  // The entries hold plain pointers, so each goes through Delete to free its mixer data before the
  // table is emptied.
  sounds.ForEach([this](int handle, Sound&) { Delete(handle); });
  sounds.Clear();
}

int Sounds::LiveCount() const { return sounds.LiveCount(); }

int Sounds::SlotCount() const { return sounds.SlotCount(); }

}  // namespace platform

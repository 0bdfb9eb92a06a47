// Fuzz target for the play scene: a Game built from four fuzzed stage files
// and played for 120 frames after its start sequence. The first byte picks the stage; the rest, split at
// zero bytes, are the start, goal, enemy and block files in that order. The
// input bytes, read again from the start, also give the keys of every frame.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Key.h"
#include "game/Game.h"
#include "platform/deterministic/Deterministic.h"
#include "platform/Platform.h"
#include "platform/PlatformMode.h"
#include "replay/ReplayInputs.h"

namespace {

constexpr int kStartFrames = 70;  // the stage's start sequence
constexpr int kFrames = 60;       // of play after it
constexpr int kDrawEvery = 6;     // play frames; drawing reads what updating made
constexpr int kPlaying = 3;  // the scene number of a running Game
constexpr int kFrameMs = 16;
constexpr int kStageCount = 50;
const char* const kKinds[] = {"start", "goal", "enemy", "block"};

std::string StageFilePath(const char* kind, int stage) {
  return std::string("data/ステージ情報/") + kind + "/stage" + std::to_string(stage) + ".csv";
}

void WriteStageFiles(int stage, const std::uint8_t* data, std::size_t size) {
  std::size_t begin = 0;
  for (const char* kind : kKinds) {
    std::size_t end = begin;
    while (end < size && data[end] != 0) ++end;
    std::ofstream(StageFilePath(kind, stage), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + begin), static_cast<std::streamsize>(end - begin));
    begin = end < size ? end + 1 : size;
  }
}

void Play(int stage, const std::uint8_t* data, std::size_t size) {
  Key key;
  Game game(stage);
  game.SetKey(&key);
  game.LoadResources();
  game.StartStage();
  // No slot for the first frame, whose note of the stage last played would
  // cost a synced file write on every run; slot 0 from then on, for clears.
  game.SetSaveSlot(-1);
  int noPictures[kStageCount];
  for (int& handle : noPictures) handle = -1;
  for (int i = 0; i < kStageCount; ++i) {
    game.SetSongNumber(i, i + 1);
    game.SetDifficulty(i, 1);
    game.SetStageNameImage(noPictures, i);
    game.SetSongNameImage(noPictures, i);
  }
  int noSound = -1;
  game.SetSounds(&noSound, &noSound);
  // The start sequence reads no input and moves nothing: it is run through
  // without keys and drawn once, so the runs spend their time on play.
  for (int frame = 0; frame < kStartFrames; ++frame) {
    game.Update();
    game.SetSaveSlot(0);
    det::AdvanceClock(kFrameMs);
  }
  game.Draw(0);
  for (int frame = 0; frame < kFrames && game.GetNextScene() == kPlaying; ++frame) {
    // The pause screen is not played: it shows nothing that the stage files change.
    const std::uint8_t bits = size == 0 ? 0 : data[static_cast<std::size_t>(frame) % size];
    HoldKeys(static_cast<std::uint8_t>(bits & ~kReplayEscape));
    key.UpdateKeyboard();
    key.UpdatePad();
    game.Update();
    if (frame % kDrawEvery == 0 || frame + 1 == kFrames) game.Draw(0);
    det::AdvanceClock(kFrameMs);
  }
}

// The scratch working folder: its stage files and the saves a clear writes.
std::filesystem::path scratch;

void RemoveScratch() {
  std::error_code error;
  std::filesystem::remove_all(scratch, error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A scratch working folder of our own, with the time-limit table, removed at
  // the end. Crash files are not written here: fuzz.sh names their folder.
  // In memory where there is such a folder: rewriting four files a run on a
  // disk file system costs flushes.
  const bool inMemory = std::filesystem::is_directory("/dev/shm");
  std::string pattern = inMemory ? "/dev/shm/lumivane-fuzz-game-XXXXXX" : "/tmp/lumivane-fuzz-game-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) std::abort();
  const std::string folder = pattern;
  scratch = folder;
  std::atexit(RemoveScratch);
  for (const char* kind : kKinds) std::filesystem::create_directories(std::string("data/ステージ情報/") + kind);
  std::ofstream times("data/ステージ情報/time.csv", std::ios::binary);
  for (int i = 0; i < kStageCount; ++i) times << 60 << (i + 1 < kStageCount ? "," : "\n");
  SetPlatformMode(PlatformMode::Deterministic);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int stage = 1 + data[0] % kStageCount;
  det::Reset(data[0]);
  det::SetRecording(false);
  WriteStageFiles(stage, data + 1, size - 1);
  Play(stage, data + 1, size - 1);
  return 0;
}

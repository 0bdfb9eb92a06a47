// Renders the play screen of one stage shortly after its start, offscreen, with the
// game's own drawing code, and saves it as a PNG; the data baker cuts the play area
// out of it for the stage screenshots.
//
//   lumivane_shot <data dir> <stage 1..50> <out.png>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "app/FreshRun.h"
#include "app/Key.h"
#include "game/Game.h"
#include "platform/Deterministic.h"
#include "platform/Platform.h"
#include "platform/PlatformMode.h"

namespace {

namespace fs = std::filesystem;

// The start sequence lasts 70 frames; a few more let the balls take their places.
constexpr int kFrames = 80;
constexpr int kFrameMs = 17;

// A scratch folder holding only a link to the data folder, so the game finds its
// files under "data/" and anything it writes lands in the scratch folder.
class Scratch {
 public:
  // `tag` names the folder; the output path makes it unique between parallel runs.
  Scratch(const fs::path& data, const std::string& tag) : previous(fs::current_path()) {
    std::error_code ec;
    folder = fs::temp_directory_path(ec) /
             ("lumivane-shot-" + std::to_string(std::hash<std::string>{}(tag)));
    fs::create_directories(folder, ec);
    if (!ec) fs::create_directory_symlink(fs::absolute(data, ec), folder / "data", ec);
    if (!ec) fs::current_path(folder, ec);
    ok = !ec;
  }
  ~Scratch() {
    std::error_code ec;
    fs::current_path(previous, ec);
    fs::remove_all(folder, ec);
  }
  bool ok = false;

 private:
  fs::path previous;
  fs::path folder;
};

int Render(int stage, const std::string& out) {
  StartFreshRun(static_cast<std::uint32_t>(1000 + stage));
  det::EnableOffscreenRendering(true);
  if (DxLib_Init() == -1) return 1;
  det::SetRecording(false);

  Key key;
  key.Initialize();
  int noPictures[Game::kStageCount];
  for (int& handle : noPictures) handle = -1;
  int noSound = -1;
  const int settings[5] = {1, 1, 1, 1, 0};  // window, no frame rate, music and effects off

  Game game(stage);
  game.SetKey(&key);
  game.LoadResources();
  game.StartStage();
  game.SetSaveSlot(0);
  for (int i = 0; i < Game::kStageCount; ++i) {
    game.SetSongNumber(i, 1);
    game.SetDifficulty(i, 1);
    game.SetStageNameImage(noPictures, i);
    game.SetSongNameImage(noPictures, i);
  }
  game.SetSounds(&noSound, &noSound);
  for (int j = 0; j < 5; ++j) game.SetSetting(settings[j], j);

  for (int frame = 0; frame < kFrames; ++frame) {
    key.UpdateKeyboard();
    key.UpdatePad();
    game.Update();
    det::AdvanceClock(kFrameMs);
  }
  ClearDrawScreen();
  game.Draw(0);
  const int saved = det::SaveScreenPng(out.c_str());
  DxLib_End();
  return saved == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: lumivane_shot <data dir> <stage 1..50> <out.png>\n");
    return 2;
  }
  const int stage = std::atoi(argv[2]);
  if (stage < 1 || stage > Game::kStageCount) {
    std::fprintf(stderr, "lumivane_shot: stage must be 1..50\n");
    return 2;
  }
  std::error_code ec;
  const std::string out = fs::absolute(argv[3], ec).string();
  Scratch scratch(argv[1], out);
  if (!scratch.ok || ec) {
    std::fprintf(stderr, "lumivane_shot: cannot prepare a scratch folder\n");
    return 1;
  }
  return Render(stage, out);
}

// Renders the play screen of one stage shortly after its start, offscreen, with the
// game's own drawing code, and saves it as a PNG; the data baker cuts the play area
// out of it for the stage screenshots. With --field it renders the whole field of a
// scrolling stage instead, one screen per scroll position (without the UFO), as
// OUT/tile-SX-SY.png for the contact sheet (tools/bake/sheet.py) to put together.
//
//   lumivane_shot <data dir> <stage 1..50> <out.png>
//   lumivane_shot --field <data dir> <stage 0..50> <out folder>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/FreshRun.h"
#include "app/OptionTable.h"
#include "app/Key.h"
#include "game/Game.h"
#include "objects/Player.h"
#include "objects/UfoRules.h"
#include "platform/deterministic/Deterministic.h"
#include "platform/Platform.h"
#include "platform/PlatformMode.h"
#include "platform/files/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The start sequence lasts 70 frames; a few more let the balls take their places.
constexpr int kFrames = 80;
constexpr int kFrameMs = 17;


// The play area's size on screen, and where the UFO's corner sits when the view scrolls.
constexpr int kViewCols = 30;
constexpr int kViewRows = 20;
constexpr float kScrollAnchorX = 510.0f;
constexpr float kScrollAnchorY = 400.0f;

// Each screen of the field, overlapping by a cell so that the frame drawn on the
// play area's edge can be cut away: the UFO is set where the view scrolls to the
// spot wanted and hidden, the scroll handed to every object, and the screen saved.
// A stage that fits the screen is drawn once as it stands, UFO and all.
int RenderField(Game& game, const std::string& folder) {
  Player* player = const_cast<Player*>(game.GetPlayer());
  if (player == nullptr) return 1;
  const int rows = game.GetRows();
  const int cols = game.GetCols();
  const bool scrolls = rows > kViewRows;  // small stages never scroll
  if (scrolls) player->SetImage(nullptr);
  const int lastX = scrolls ? ufo_rules::kCell * (cols - kViewCols) : 0;
  const int lastY = scrolls ? ufo_rules::kCell * (rows - kViewRows) : 0;
  const int stepX = ufo_rules::kCell * (kViewCols - 1);
  const int stepY = ufo_rules::kCell * (kViewRows - 1);
  for (int sy = 0;; sy = std::min(sy + stepY, lastY)) {
    for (int sx = 0;; sx = std::min(sx + stepX, lastX)) {
      if (scrolls) {
        player->SetX(static_cast<float>(sx) + kScrollAnchorX);
        player->SetY(static_cast<float>(sy) + kScrollAnchorY);
        player->UpdateScroll();
        game.ApplyScroll();
      }
      ClearDrawScreen();
      game.Draw(0);
      const std::string tile = folder + "/tile-" + std::to_string(sx) + "-" + std::to_string(sy) + ".png";
      if (det::SaveScreenPng(tile.c_str()) != 0) return 1;
      if (sx >= lastX) break;
    }
    if (sy >= lastY) break;
  }
  return 0;
}

int Render(int stage, const std::string& out, bool field) {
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
  game.ShowWholeField(true);  // a memory of the dark stage shows it lit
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
  int failed = 0;
  if (field) {
    failed = RenderField(game, out);
  } else {
    ClearDrawScreen();
    game.Draw(0);
    failed = det::SaveScreenPng(out.c_str()) == 0 ? 0 : 1;
  }
  DxLib_End();
  return failed;
}

}  // namespace

// The command line as read: --field, then the data folder, the stage and the output.
struct ShotLine {
  bool field = false;
  std::vector<std::string> words;
};

const OptionRow<ShotLine> kRows[] = {
    {"--field", nullptr, "every screen of the stage's field into a folder",
     [](ShotLine& l, const char*) { return l.field = true; }},
};

bool ReadWord(ShotLine& line, const std::string& word) {
  if (word.empty() || word[0] == '-' || line.words.size() == 3) return false;
  line.words.push_back(word);
  return true;
}

int main(int argc, char** argv) {
  ShotLine line;
  const std::string error = ReadOptions(std::span<const OptionRow<ShotLine>>(kRows), argc, argv, line, ReadWord);
  const bool field = line.field;
  if (!error.empty() || line.words.size() != 3) {
    std::fprintf(stderr,
                 "usage: lumivane_shot <data dir> <stage 1..50> <out.png>\n"
                 "       lumivane_shot --field <data dir> <stage 0..50> <out folder>\n");
    return 2;
  }
  int stage = -1;
  if (!ReadWholeNumber(line.words[1].c_str(), field ? 0 : 1, Game::kStageCount, stage)) {
    std::fprintf(stderr, "lumivane_shot: stage must be %s..50\n", field ? "0" : "1");
    return 2;
  }
  std::error_code ec;
  const std::string out = fs::absolute(line.words[2], ec).string();
  if (field) fs::create_directories(out, ec);
  // A scratch folder holding only a link to the data folder, so the game finds its
  // files under "data/" and anything it writes lands in the scratch folder.
  TempFolder scratch("lumivane-shot");
  if (!scratch.Link("data", line.words[0]) || !scratch.Enter() || ec) {
    std::fprintf(stderr, "lumivane_shot: cannot prepare a scratch folder\n");
    return 1;
  }
  return Render(stage, out, field);
}

#include "GameDriver.h"

#include "ReplayRunner.h"
#include "replay/ReplayFile.h"
#include "replay/RunFolder.h"
#include "app/Appli.h"
#include "app/FreshRun.h"
#include "game/Game.h"
#include "menus/StateFile.h"
#include "objects/Player.h"
#include "platform/deterministic/Deterministic.h"
#include "platform/Platform.h"
#include "platform/PlatformMode.h"
#include "stage/Stage.h"

GameDriver::GameDriver(const std::string& dataDir, int stage, std::uint32_t seed, bool ghost)
    : ghost(ghost) {
  scratch = std::make_unique<RunFolder>(dataDir, 0, std::vector<int>{}, std::vector<int>{});
  if (!scratch->Ok()) return;
  StartFreshRun(seed);
  det::EnableOffscreenRendering(false);
  det::SetRecording(false);
  appli = std::make_unique<Appli>();
  if (appli->Initialize() == -1) return;
  appli->StartAtStage(stage, 0, Setting::kDefaults);
  ok = true;
}

// The program goes before the scratch folder it works in.
GameDriver::~GameDriver() { appli.reset(); }

Game* GameDriver::GetGame() const { return appli ? appli->GetGame() : nullptr; }

// The scene protocol hands out the UFO read-only; the driver steers it as a tool.
Player* GameDriver::GetPlayer() const {
  Game* game = GetGame();
  return game ? const_cast<Player*>(game->GetPlayer()) : nullptr;
}

bool GameDriver::Step(std::uint8_t input) {
  if (!ok) return false;
  HoldKeys(input);
  const bool running = appli->Step() == Appli::kRunning;
  ++frame;
  if (ghost) Unfeel();
  return running;
}

void GameDriver::Place(float x, float y) {
  Player* player = GetPlayer();
  if (!ghost || player == nullptr) return;
  player->SetX(x);
  player->SetY(y);
}

// Takes every enemy, block and goal out of the ghost's own lists, once the game exists.
void GameDriver::Unfeel() {
  Player* player = GetPlayer();
  if (unfelt || player == nullptr) return;
  for (int j = 0; j < Player::kEnemyCount; ++j) player->SetEnemy(nullptr, j);
  Game* game = GetGame();
  // An empty grid of its own: the game files moving blocks into the UFO's grid as they
  // go, but never into cells outside it.
  const int rows = game->GetRows();
  player->SetRows(0);
  player->Initialize();
  player->SetRows(rows);
  // The ghost never clears the stage, so the world can be watched past its route; warps stay.
  if (const Stage* data = game->GetStageData()) {
    for (int i = 0; i < Player::kGoalCount; ++i) {
      if (data->GetGoalLink(i) == 0) player->SetGoal(0, 0, i);
    }
  }
  unfelt = true;
}

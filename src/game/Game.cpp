#include "game/Game.h"

Game::Game(int stageNumber) : stage(stageNumber) {}
Game::~Game() = default;

int Game::LoadResources() { return 0; }
int Game::StartStage() { return 0; }
int Game::Update() { return 0; }
int Game::DestroyStage() { return 0; }
int Game::PlayMusic() { return 0; }
int Game::StopMusic() { return 0; }
int Game::ApplyScroll() { return 0; }
int Game::PushBlock(int, int) { return 0; }
int Game::MoveBlockCell(int, int) { return 0; }
int Game::Pause() { return 0; }
int Game::Draw(int) { return 0; }

int Game::SetKey(Key* k) { key = k; return 0; }
int Game::GetNextScene() { return nextScene; }
int Game::GetNextKind() { return nextKind; }
int Game::GetStage() { return stage; }
int Game::SetSaveSlot(int slot) { saveSlot = slot; return 0; }
int Game::SetSongNumber(int index, int value) {
  if (index >= 0 && index < kStageCount) songNumbers[index] = value;
  return 0;
}
int Game::SetDifficulty(int index, int value) {
  if (index >= 0 && index < kStageCount) difficulties[index] = value;
  return 0;
}
int Game::SetStageNameImage(int* table, int index) {
  if (table && index >= 0 && index < kStageCount) stageNameImages[index] = table + index;
  return 0;
}
int Game::SetSongNameImage(int* table, int index) {
  if (table && index >= 0 && index < kStageCount) songNameImages[index] = table + index;
  return 0;
}
int Game::SetSounds(int* cursor, int* decide) {
  cursorSound = cursor;
  decideSound = decide;
  return 0;
}
int Game::SetSetting(int value, int index) {
  if (index >= 0 && index < 5) settings[index] = value;
  return 0;
}

const Enemy* Game::GetEnemy(int index) const {
  return index >= 0 && index < enemyCount && index < kMaxEnemies ? enemies[index] : nullptr;
}
const Block* Game::GetBlockAt(int row, int col) const {
  if (row < 0 || row >= static_cast<int>(blocks.size())) return nullptr;
  if (col < 0 || col >= static_cast<int>(blocks[row].size())) return nullptr;
  return blocks[row][col];
}
float Game::GetTimeLimit(int stageNumber) const {
  return stageNumber >= 1 && stageNumber <= kStageCount ? timeLimits[stageNumber - 1] : 0.0f;
}

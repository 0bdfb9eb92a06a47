/*
 * Loads and frees what a game owns, takes its settings from the caller before play, and keeps the
 * block grid in step with its copies. Pictures fall into two groups: those loaded once by
 * LoadResources, and those of a single stage, which are freed separately so that the next stage
 * can bring its own. Live objects belong to the stage as well. The destructor frees the stage's
 * objects first, then its pictures, then the shared resources. Handles go back to -1 when freed,
 * the value they have before loading.
 */
#include "game/Game.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "game/NumberListFile.h"
#include "objects/Block.h"
#include "objects/Player.h"
#include "platform/Platform.h"
#include "stage/Stage.h"

namespace {

const char* const kStartImagePaths[3] = {"data/キャラ/スタート/1.png", "data/キャラ/スタート/2.png",
                                         "data/キャラ/スタート/3.png"};
const char* const kClearImagePaths[5] = {"data/キャラ/クリア/1.png", "data/キャラ/クリア/2.png",
                                         "data/キャラ/クリア/3.png", "data/キャラ/クリア/4.png",
                                         "data/キャラ/クリア/5.png"};

void Release(int& handle) {
  DeleteGraph(handle);
  handle = -1;
}

// Taking the array by reference lets N be deduced, so every entry is covered, including those that
// were never loaded and are still -1.
template <int N>
void Release(int (&handles)[N]) {
  for (int& handle : handles) Release(handle);
}

}  // namespace

Game::Game(int stageNumber) : stage(stageNumber) {}

Game::~Game() {
  ReleaseStageObjects();
  ReleaseStagePictures();
  ReleaseResources();
}

// ---- resources

int Game::LoadResources() {
  ufoImage = LoadGraph("data/ボール/UFO.png", 0);
  star1Image = LoadGraph("data/背景/star1.png", 0);
  star2Image = LoadGraph("data/背景/star2.png", 0);
  LoadDivGraph("data/背景/star3.png", 6, 3, 2, 20, 20, shootingStarImages, 0);
  if (stage != kTestStage) {
    LoadDivGraph("data/ボール/enemy.png", 9, 3, 3, 20, 20, enemyImages, 0);
    LoadDivGraph("data/ブロック/block.jpg", 9, 3, 3, 30, 30, blockImages, 0);
    frameImage = LoadGraph("data/背景/background2.png", 0);
    backgroundImage = LoadGraph("data/背景/background1.jpg", 0);
    stageLabelImage = LoadGraph("data/背景/stage.png", 0);
    LoadDivGraph("data/背景/数字1.png", 10, 10, 1, 59, 79, stageDigitImages, 0);
    pauseImage = LoadGraph("data/メッセージ/中断.png", 0);
    LoadDivGraph("data/メッセージ/ハイライト.png", 3, 1, 3, 241, 44, highlightImages, 0);
    cursorImage = LoadGraph("data/メッセージ/カーソル.png", 0);
    noteImage = LoadGraph("data/背景/音符.png", 0);
    clockImage = LoadGraph("data/背景/時計2.png", 0);
    LoadDivGraph("data/背景/数字2.png", 10, 10, 1, 54, 76, timeDigitImages, 0);
    pointImage = LoadGraph("data/背景/小数点.png", 0);
    for (int i = 0; i < 3; ++i) startImages[i] = LoadGraph(kStartImagePaths[i], 0);
    for (int i = 0; i < 5; ++i) clearImages[i] = LoadGraph(kClearImagePaths[i], 0);
    flashImage = LoadGraph("data/キャラ/スタート/flash.png", 0);
    failSound = LoadSoundMem("data/効果音/out.mp3", 3, -1);
  } else {
    frameImage = LoadGraph("data/背景/teststage.png", 0);
    backgroundImage = LoadGraph("data/背景/background1.jpg", 0);
  }
  // Starts at zero so that a stage the file gives no number for gets a limit of 0. A failed read
  // is only reported on screen; loading goes on and still returns 0.
  int limits[kStageCount] = {};
  const int read = NumberListFile::Read("data/ステージ情報/time.csv", limits, kStageCount);
  if (read < 0) printfDx("read error\n");
  for (int i = 0; i < kStageCount; ++i) timeLimits[i] = static_cast<float>(limits[i]);
  black = GetColor(0, 0, 0);
  if (stage != kTestStage) {
    feedback.Load();
    clockWarning.Load();
    startHint.Load();
  }
  return 0;
}

int Game::ReleaseResources() {
  Release(ufoImage);
  Release(star1Image);
  Release(star2Image);
  Release(shootingStarImages);
  Release(enemyImages);
  Release(harmlessRing);
  Release(blockImages);
  Release(frameImage);
  Release(backgroundImage);
  Release(stageLabelImage);
  Release(stageDigitImages);
  Release(pauseImage);
  Release(highlightImages);
  Release(cursorImage);
  Release(noteImage);
  Release(clockImage);
  Release(timeDigitImages);
  Release(pointImage);
  Release(startImages);
  Release(clearImages);
  Release(flashImage);
  feedback.Release();
  clockWarning.Release();
  startHint.Release();
  DeleteSoundMem(failSound);
  failSound = -1;
  DeleteSoundMem(music);
  music = -1;
  musicStarted = 0;
  return 0;
}

int Game::ReleaseStagePictures() {
  // Only the rival's entry goes here: entries 0 to 8 hold the common balls, which the next stage
  // uses again.
  Release(enemyImages[kRivalImage]);
  Release(maskPartImage);
  Release(maskImage);
  Release(blackHoleImage);
  Release(whiteHoleImage);
  Release(bigEnemyImage);
  Release(enemy10Image);
  return 0;
}

int Game::ReleaseStageObjects() {
  nearBalls.Forget();
  delete player;
  player = nullptr;
  // Walks the full array, not just enemyCount entries, since deleting a null pointer does nothing.
  // enemyCount keeps its value afterwards, so code that relies on it must also test the pointer,
  // as TellBlock does.
  for (int j = 0; j < kMaxEnemies; ++j) {
    delete enemies[j];
    enemies[j] = nullptr;
  }
  for (auto& row : blocks)
    for (Block*& block : row) {
      delete block;
      block = nullptr;
    }
  // These blocks are owned by this list alone. A block must be either in one grid cell or in this
  // list, never both, or it would be deleted twice.
  for (Block* block : removedBlocks) delete block;
  removedBlocks.clear();
  delete stageData;
  stageData = nullptr;
  blocks.clear();
  // Must be emptied along with the grid: ForEachBlock indexes `blocks` by these bits without a
  // range check.
  filledCells.Reset(0, 0);
  movedMark.clear();
  return 0;
}

// ---- set-up and the scene protocol

int Game::SetKey(Key* k) {
  key = k;
  return 0;
}
int Game::GetNextScene() { return nextScene; }
int Game::GetNextKind() { return nextKind; }
int Game::GetStage() { return stage; }
int Game::SetSaveSlot(int slot) {
  saveSlot = slot;
  return 0;
}
int Game::SetSongNumber(int index, int value) {
  if (index >= 0 && index < kStageCount) songNumbers[index] = value;
  return 0;
}
int Game::SetDifficulty(int index, int value) {
  if (index >= 0 && index < kStageCount) difficulties[index] = value;
  return 0;
}
int Game::SetStageNameImage(int* table, int index) {
  // Keeps the address of the table's entry, not the handle in it, so the table must outlive this
  // game.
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
// The value comes first here and the index second, the reverse of SetSongNumber and SetDifficulty.
int Game::SetSetting(int value, int index) {
  if (index >= 0 && index < Setting::kCount) settings[index] = value;
  return 0;
}

// ---- the block grid

void Game::FileBlock(int row, int col, Block* block) {
  // A block already in the cell is not deleted, so the caller must still hold it. Swapping one
  // block for another leaves the bit unchanged, yet walks stay right because they read the pointer
  // from `blocks` at each visit.
  if (!InGrid(row, col)) return;
  blocks[row][col] = block;
  filledCells.Mark(row, col, block != nullptr);
}

int Game::TellBlock(Block* block, int row, int col) {
  if (player) player->SetBlock(block, row, col);
  // The enemies share one grid (see BuildEnemies): telling one tells them all.
  if (enemyCount > 0 && enemies[0]) enemies[0]->SetBlock(block, row, col);
  return 0;
}

// Gives an address in this object, valid while the game lives. Kinds outside 0 to 8 share noImage.
int* Game::BlockImageFor(int kind) { return kind >= 0 && kind < 9 ? &blockImages[kind] : &noImage; }

// ---- read-only state for tools

const Enemy* Game::GetEnemy(int index) const {
  return index >= 0 && index < enemyCount ? enemies[index] : nullptr;
}
float Game::GetTimeLimit(int stageNumber) const {
  // Stages count from 1, so stage 1 reads entry 0.
  return stageNumber >= 1 && stageNumber <= kStageCount ? timeLimits[stageNumber - 1] : 0.0f;
}

// ---- comfort and access

void Game::SetComfort(const Options& options) {
  rumble = options.rumble;
  flashes = options.flashes;
  feedback.SetFlashes(flashes);
  hintText.Load();
  feedback.SetText(&hintText);
  contrastBalls = options.contrastBalls && stage != kTestStage;
  if (!contrastBalls) return;
  // The same cells, told apart by shape and outline instead of colour alone.
  for (int k = 0; k < kRivalImage; ++k) Release(enemyImages[k]);
  LoadDivGraph("data/操作/ボール.png", kRivalImage, 3, 3, 20, 20, enemyImages, 0);
  harmlessRing = LoadGraph("data/操作/輪.png", 0);
}

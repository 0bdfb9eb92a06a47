// Building a stage into live objects, and taking it down again.
#include <memory>

#include "enemies/Enemy.h"
#include "game/Game.h"
#include "stage/StageRules.h"
#include "objects/Block.h"
#include "objects/BlockGrid.h"
#include "objects/Player.h"
#include "objects/UfoRules.h"
#include "platform/Platform.h"
#include "stage/Geometry.h"
#include "stage/Stage.h"

namespace {

// BuildPlayer walks this many start, goal and goal link entries, so the stage data must answer for
// indexes 0 to 49 in each.
constexpr int kStartEntries = 50;
constexpr int kHoleLearners = 400;  // only the first enemies of stage 49 learn the holes

// Patterns that walk the five legs given in the enemy row.
bool TakesLegs(int pattern) {
  // For a pattern missing from this list BuildEnemies leaves the leg setters alone, so legs given
  // in its row have no effect.
  return pattern == 200 || pattern == 210 || pattern == 215 || pattern == 220 || pattern == 760 ||
         pattern == 850;
}

}  // namespace

// Builds in dependency order: the stage data gives the grid size, the player takes it, the enemies
// are linked to the player, and the blocks are announced through TellBlock once both exist. The
// pointers of an earlier stage are overwritten, not freed, so a stage already built must go
// through DestroyStage first, as in RunClear. The result field is not reset here; RunClear does
// that afterwards.
int Game::StartStage() {
  LoadStagePictures();
  stageData = new Stage(stage);
  player = new Player(stage);
  player->SetKey(key);
  stageData->Build();
  rows = stageData->GetRows();
  cols = stageData->GetCols();
  player->SetRows(rows);
  player->SetCols(cols);
  BuildPlayer();
  BuildEnemies();
  BuildBlocks();
  // Has the same shape as the block grid, because MoveBlockCell, ScanBlocks and SetBlockScroll
  // index both with the same row and column.
  movedMark.assign(rows, std::vector<int>(cols, 0));
  countdown = 0;
  clearFrames = 0;
  updateFrame = 0;
  tick = 0;
  feedback.Forget();
  newBestFrames = 0;
  playFrames = 0;
  for (int i = 0; i < 5; ++i) {
    starX[i] = 60;
    starY[i] = 100;
  }
  for (int i = 0; i < 6; ++i) shootOffsetX[i] = shootOffsetY[i] = 0;
  // 0 is a multiple of 10, 100 and 3000, so the first DrawStars call picks new places for all the
  // stars before it draws any.
  drawFrame = 0;
  // Needs the player and the enemies, as both are handed the holes.
  if (Rules().holes) GiveHoles();
  pi = geo::kPi;
  // Without a limit the old value stays, which does not show: DrawHud and RunClock both leave
  // early when the limit is 0 or less.
  if (GetTimeLimit(stage) > 0) remaining = GetTimeLimit(stage);
  // GetRand includes its bound, so this gives 0, 1 or 2: variant 1 stands still after a clear, 0
  // and 2 jump with different pictures.
  clearVariant = GetRand(2);
  return 0;
}

int Game::LoadStagePictures() {
  const StageRules& rules = Rules();
  for (const StageRules::KindPicture& own : rules.pictures) {
    const char* path = OwnPicturePath(own.picture);
    // A null path means there is nothing to load, which keeps the UFO's picture from being
    // overwritten.
    if (path != nullptr) *OwnPicture(own.picture) = LoadGraph(path, 0);
  }
  if (rules.spotlight) {
    // Draws from 0 to 50, 51 values, so the two special masks come up once in 51 each and the
    // usual one 49 times in 51.
    const int r = GetRand(50);
    const char* path = r == 0   ? "data/背景/マスク2.png"
                       : r == 1 ? "data/背景/マスク3.png"
                                : "data/背景/マスク.png";
    maskImage = LoadGraph(path, 0);
  }
  if (rules.holes) {
    blackHoleImage = LoadGraph("data/背景/ブラックホール.png", 0);
    whiteHoleImage = LoadGraph("data/背景/ホワイトホール.png", 0);
  }
  return 0;
}

// Where an own picture is kept; the UFO's is the Game's own, the others are
// loaded by the stages that show them.
int* Game::OwnPicture(StageRules::Picture picture) {
  switch (picture) {
    case StageRules::Picture::Ufo: return &ufoImage;
    case StageRules::Picture::Rival: return &enemyImages[kRivalImage];
    case StageRules::Picture::BigBall: return &bigEnemyImage;
    case StageRules::Picture::TenthBall: return &enemy10Image;
    case StageRules::Picture::None: break;
  }
  // Never null, so BuildEnemies can pass the address on unchecked.
  return &noImage;
}

const char* Game::OwnPicturePath(StageRules::Picture picture) {
  switch (picture) {
    case StageRules::Picture::Rival: return "data/ボール/UFO2.png";
    case StageRules::Picture::BigBall: return "data/ボール/enemy_big.png";
    case StageRules::Picture::TenthBall: return "data/ボール/enemy10.png";
    case StageRules::Picture::Ufo:
    case StageRules::Picture::None: break;
  }
  return nullptr;
}

// A home drawn among the stage's first start entries.
int Game::DrawRandomHome() {
  // With randomHomes at 4 this draws 0 to 3. The count must be above 0, which BuildPlayer and
  // Retry both test before calling.
  const int r = GetRand(Rules().randomHomes - 1);
  player->SetHome(static_cast<float>(stageData->GetStartX(r)), static_cast<float>(stageData->GetStartY(r)));
  return 0;
}

int Game::BuildPlayer() {
  if (Rules().randomHomes > 0) {
    DrawRandomHome();
  } else {
    // The loop does not stop at a match, so of several entries of kind 1 the last one sets the
    // home.
    for (int i = 0; i < kStartEntries; ++i)
      if (stageData->GetStartKind(i) == 1)
        player->SetHome(static_cast<float>(stageData->GetStartX(i)),
                        static_cast<float>(stageData->GetStartY(i)));
  }
  for (int i = 0; i < kStartEntries; ++i) {
    player->SetStart(stageData->GetStartX(i), stageData->GetStartY(i), i);
    player->SetGoal(stageData->GetGoalX(i), stageData->GetGoalY(i), i);
    player->SetGoalLink(stageData->GetGoalLink(i), i);
  }
  player->SetImage(&ufoImage);
  player->Initialize();
  player->LoadEffectImage();
  return 0;
}

int Game::BuildEnemies() {
  // The list may still hold enemies of the stage before; once forgotten, DrawEnemies goes through
  // the slots instead.
  nearBalls.Forget();
  player->SetNearBalls(&nearBalls);
  enemyCount = stageData->GetEnemyCount();
  if (enemyCount < 0) enemyCount = 0;
  if (enemyCount > kMaxEnemies) enemyCount = kMaxEnemies;
  // One block grid for all of them: they all learn every block alike.
  const auto grid = std::make_shared<BlockGrid>(rows, cols);
  // Runs over every slot, not just the filled ones: GiveHoles and HideFarEnemies can reach past
  // enemyCount and rely on null there.
  for (int j = 0; j < kMaxEnemies; ++j) {
    enemies[j] = nullptr;
    if (j >= enemyCount) continue;
    Enemy* enemy = new Enemy(stage);
    enemies[j] = enemy;
    const int kind = stageData->GetEnemyKind(j);
    const int pattern = stageData->GetEnemyPattern(j);
    enemy->SetKind(kind);
    enemy->SetX(stageData->GetEnemyX(j));
    enemy->SetY(stageData->GetEnemyY(j));
    enemy->SetSpeed(stageData->GetEnemySpeed(j));
    enemy->SetPattern(pattern);
    enemy->SetScale(stageData->GetEnemyScale(j));
    enemy->SetDelay(stageData->GetEnemyDelay(j));
    if (TakesLegs(pattern)) {
      enemy->SetLegX0(stageData->GetEnemyLegX0(j));
      enemy->SetLegY0(stageData->GetEnemyLegY0(j));
      enemy->SetLegX1(stageData->GetEnemyLegX1(j));
      enemy->SetLegY1(stageData->GetEnemyLegY1(j));
      enemy->SetLegX2(stageData->GetEnemyLegX2(j));
      enemy->SetLegY2(stageData->GetEnemyLegY2(j));
      enemy->SetLegX3(stageData->GetEnemyLegX3(j));
      enemy->SetLegY3(stageData->GetEnemyLegY3(j));
      enemy->SetLegX4(stageData->GetEnemyLegX4(j));
      enemy->SetLegY4(stageData->GetEnemyLegY4(j));
    }
    enemy->SetRows(rows);
    enemy->SetCols(cols);
    // A kind outside 0 to 9 has no place in the table and gets noImage, unless the stage's rules
    // name an own picture for it below.
    int* image = kind >= 0 && kind < 10 ? &enemyImages[kind] : &noImage;
    const StageRules::Picture own = Rules().PictureOf(kind).picture;
    if (own != StageRules::Picture::None) image = OwnPicture(own);
    enemy->SetImage(image);
    enemy->ShareBlocks(grid);
    enemy->Initialize();
    enemy->SetPlayer(player);
    player->SetEnemy(enemy, j);
  }
  return 0;
}

int Game::BuildBlocks() {
  blocks.assign(rows, std::vector<Block*>(cols, nullptr));
  filledCells.Reset(rows, cols);
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < cols; ++j) {
      if (stageData->GetBlockPresent(i, j) != 1) continue;
      Block* block = new Block();
      FileBlock(i, j, block);
      const int kind = stageData->GetBlockKind(i, j);
      block->SetKind(kind);
      block->SetCol(j);
      block->SetRow(i);
      const float speed = stageData->GetBlockSpeed(i, j);
      // A block without speed gets no legs, and ScanBlocks moves only blocks with a speed above 0,
      // so it keeps its cell.
      if (speed > 0) {
        block->SetSpeed(speed);
        block->SetLegX0(stageData->GetBlockLegX0(i, j));
        block->SetLegY0(stageData->GetBlockLegY0(i, j));
        block->SetLegX1(stageData->GetBlockLegX1(i, j));
        block->SetLegY1(stageData->GetBlockLegY1(i, j));
        block->SetLegX2(stageData->GetBlockLegX2(i, j));
        block->SetLegY2(stageData->GetBlockLegY2(i, j));
        block->SetLegX3(stageData->GetBlockLegX3(i, j));
        block->SetLegY3(stageData->GetBlockLegY3(i, j));
        block->SetLegX4(stageData->GetBlockLegX4(i, j));
        block->SetLegY4(stageData->GetBlockLegY4(i, j));
      }
      block->SetImage(BlockImageFor(kind));
      // Takes no arguments, so the block's row and column must already be set.
      block->PlaceOnGrid();
      TellBlock(block, i, j);
    }
  }
  return 0;
}

int Game::GiveHoles() {
  for (int i = 0; i < ufo_rules::kBlackHoleCount; ++i) {
    blackHoleX[i] = ufo_rules::kBlackHoles[i][0];
    blackHoleY[i] = ufo_rules::kBlackHoles[i][1];
  }
  for (int i = 0; i < ufo_rules::kWhiteHoleCount; ++i) {
    whiteHoleX[i] = ufo_rules::kWhiteHoles[i][0];
    whiteHoleY[i] = ufo_rules::kWhiteHoles[i][1];
  }
  // The 20 and 10 here match the loops in DrawHoles; a change in the number of holes has to reach
  // both places.
  for (int i = 0; i < 20; ++i) {
    player->SetBlackHole(i, blackHoleX[i], blackHoleY[i]);
    for (int j = 0; j < kHoleLearners; ++j)
      if (enemies[j]) enemies[j]->SetBlackHole(i, blackHoleX[i], blackHoleY[i]);
  }
  for (int i = 0; i < 10; ++i) {
    player->SetWhiteHole(i, whiteHoleX[i], whiteHoleY[i]);
    for (int j = 0; j < kHoleLearners; ++j)
      if (enemies[j]) enemies[j]->SetWhiteHole(i, whiteHoleX[i], whiteHoleY[i]);
  }
  return 0;
}

// Objects go before pictures, so no object outlives a picture it shows. RunClear has already
// raised the stage number when it calls this.
int Game::DestroyStage() {
  ReleaseStageObjects();
  ReleaseStagePictures();
  return 0;
}

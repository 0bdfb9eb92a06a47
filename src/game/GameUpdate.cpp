// One frame of play, the pause screen, the stage music and the scroll.
#include <cstdio>

#include "app/Key.h"
#include "app/Scene.h"
#include "enemies/Enemy.h"
#include "game/Game.h"
#include "game/LastPlayed.h"
#include "game/SaveFile.h"
#include "stage/StageRules.h"
#include "objects/Block.h"
#include "objects/Player.h"
#include "platform/Platform.h"
#include "stage/Geometry.h"
#include "stage/Stage.h"

namespace {

constexpr int kClockStartFrame = 69;
// The frame count stops here instead of growing without end; blocks set to leave at a later frame
// would never go.
constexpr int kFrameCap = 100000;
constexpr double kUfoCentre = geo::kUfoCentre;
constexpr int kBlockCentre = geo::kCell / 2;
// A pushable block moves off when the UFO's centre comes this near to its own.
constexpr double kPushReach = 45;

enum class Input { Down, Up, Enter };

// A miss shakes the pad briefly, when the player asked for it.
constexpr int kRumbleStrength = 0xA000;
constexpr int kRumbleMs = 250;

// Hold count of one input; 0 without a Key.
int PadCount(Key* key, Input input) {
  if (key == nullptr) return 0;
  const int index = input == Input::Down ? key->GetDownPad()
                    : input == Input::Up ? key->GetUpPad()
                                         : key->GetEnterPad();
  return key->CheckStatePad(index);
}

}  // namespace

// Runs the opening countdown first, then one frame of play in a fixed order: blocks, UFO, enemies,
// scroll, clock, rival. The clock and the rival come after the UFO so that a clear in the same
// frame wins over both.
int Game::Update() {
  frameResult = 0;
  // Counts every call, the opening included, since DrawGhost uses it as the index into the best
  // run's points.
  playFrames += 1;
  if (player == nullptr) return 0;
  if (stage == kTestStage) {
    player->Update();
    return 0;
  }
  // The mark stays 0 while music is off, so switching it on during a stage starts the song on the
  // next frame.
  if (musicStarted == 0 && MusicOn()) PlayMusic();
  if (countdown < kStartFrames) {
    // The stage select offers the way back to the stage a slot played last.
    if (countdown == 0) LastPlayed::Write(saveSlot, stage);
    // Nothing moves yet, but enemies and blocks need the UFO's scroll to be drawn in the right
    // place.
    ApplyScroll();
    countdown += 1;
    if (countdown == kClockStartFrame) startTime = static_cast<float>(GetNowCount());
    return 0;
  }
  int first = 0;
  int end = 0;
  // Worked out once, before the UFO moves, so that scanning, scrolling and a reset after a miss
  // all cover the same columns.
  ColumnWindow(&first, &end);
  if (updateFrame < kFrameCap) updateFrame += 1;
  RemoveTimedBlocks();
  ScanBlocks(first, end);
  UpdatePlayerStep();
  UpdateEnemies();
  ScrollBlocks(first, end);
  // Comes after the enemies' update so that hiding has the last word before they are drawn.
  if (Rules().HidesFarEnemies()) HideFarEnemies();
  RunClock();
  if (Rules().HasRival()) CheckRival();
  // Noted before Retry sets the result back to 0; otherwise a miss would leave no trace in this
  // frame's result.
  frameResult = result;
  if (result == -1) return Retry(first, end);
  if (result == 1) return RunClear();
  return 0;
}

// The window is half open and cut to the grid: with a half width of 10 and the UFO in column 12 it
// is 2 up to but not including 22, and in column 3 it starts at 0 instead of -7. Without a half
// width or a player it is the whole grid.
int Game::ColumnWindow(int* first, int* end) const {
  *first = 0;
  *end = cols;
  const int half = Rules().columnWindow;
  if (half > 0 && player) {
    const int c = geo::ColumnOf(player->GetX());
    *first = c - half;
    *end = c + half;
  }
  if (*first < 0) *first = 0;
  if (*end > cols) *end = cols;
  return 0;
}

int Game::RemoveTimedBlocks() {
  const StageRules& rules = StageRules::For(stage);
  // Tests for equality, so the blocks leave in one single frame.
  if (rules.blocksLeave.frame <= 0 || rules.blocksLeave.frame != updateFrame) return 0;
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < cols; ++j) {
      Block* block = CellAt(i, j);
      if (block == nullptr || !rules.BlockLeaves(block->GetKind())) continue;
      // Only the UFO's copy forgets the block: the balls still bounce off it.
      FileBlock(i, j, nullptr);
      // The balls still use the block, so it is kept in this list rather than deleted when its
      // cell is emptied.
      removedBlocks.push_back(block);
      player->SetBlock(nullptr, i, j);
    }
  }
  return 0;
}

int Game::ScanBlocks(int first, int end) {
  const int pushable = Rules().pushableKind;
  ForEachBlock(first, end, [&](int i, int j, Block* block) {
    if (pushable >= 0 && block->PlainKind() == pushable) {
      const double dx = player->GetX() + kUfoCentre - (block->GetX() + kBlockCentre);
      const double dy = player->GetY() + kUfoCentre - (block->GetY() + kBlockCentre);
      // Compares squares, which spares a root: offsets of 30 and 30 give 1800, below 2025, and
      // push; exactly 45 along one axis does not. PushBlock may set a speed, so the test below can
      // move the block in this same frame.
      if (dx * dx + dy * dy < kPushReach * kPushReach) PushBlock(i, j);
    }
    // The mark skips a block already re-filed this frame into a cell the scan has yet to reach,
    // which would otherwise move twice.
    if (block->PlainSpeed() > 0 && movedMark[i][j] == 0) MoveBlockCell(i, j);
  });
  return 0;
}

int Game::UpdatePlayerStep() {
  tick += 1;
  const StageRules& rules = Rules();
  const bool moves = tick >= rules.ufoWait && (rules.movesAfterClear || result != 1);
  if (!moves) return 0;
  result = player->Update();
  stageData->SetScroll(player->GetScrollX(), player->GetScrollY());
  // Holds the count steady once the UFO moves. The next frame makes it 61, so a stage's ufoWait
  // must not be above 61 or the UFO would stop again.
  tick = 60;
  return 0;
}

int Game::UpdateEnemies() {
  const float now = static_cast<float>(GetNowCount());
  const StageRules& rules = Rules();
  const bool frozen = rules.HasRival() && player->GetY() >= rules.rival.freezeFromY;
  // The enemies only read the UFO, so its scroll holds for the whole loop.
  const float sx = player->GetScrollX();
  const float sy = player->GetScrollY();
  const int start = static_cast<int>(startTime);
  const int nowMs = static_cast<int>(now);
  // Must come before the loop offers any ball, as it opens this frame's list with the current
  // scroll and UFO position.
  nearBalls.Begin(sx, sy, player->PlainX(), player->PlainY());
  // Only the first enemyCount slots are ever filled.
  const auto eachBall = [&](auto update) {
    for (int j = 0; j < enemyCount; ++j) {
      Enemy* enemy = enemies[j];
      if (enemy == nullptr) continue;
      update(enemy);
      enemy->PlainScroll(sx, sy);
      nearBalls.Offer(enemy);
    }
  };
  // Frozen balls get an empty update but still take the scroll and enter the near list, so they
  // hold their place in the world and go on being drawn.
  if (frozen) {
    eachBall([](Enemy*) {});
  } else {
    eachBall([start, nowMs](Enemy* enemy) { enemy->PlainUpdate(start, nowMs); });
  }
  return 0;
}

int Game::ScrollBlocks(int first, int end) {
  SetBlockScroll(first, end, player->GetScrollX(), player->GetScrollY());
  return 0;
}

int Game::HideFarEnemies() {
  const StageRules::HiddenFar& far = Rules().hiddenFar;
  const float px = player->GetX();
  const float py = player->GetY();
  for (int j = far.first; j < far.end && j < kMaxEnemies; ++j) {
    Enemy* enemy = enemies[j];
    if (enemy == nullptr) continue;
    const float ex = enemy->GetX();
    const float ey = enemy->GetY();
    // The reach is a square, not a circle: with a range of 200, a ball 201 away on either axis is
    // hidden, one at 200 is not.
    if (ex > px + far.range || ex < px - far.range || ey > py + far.range || ey < py - far.range) {
      enemy->SetVisible(0);
      enemy->SetDimmed(0);
    }
  }
  return 0;
}

int Game::RunClock() {
  const float limit = GetTimeLimit(stage);
  // A clear or a miss already decided this frame stops the clock, so time running out cannot
  // replace it.
  if (result != 0 || limit <= 0) return 0;
  // Times are in milliseconds: a limit of 60, a start at 5000 and a count of 12500 leave 52.5
  // seconds.
  remaining = limit - (static_cast<float>(GetNowCount()) - startTime) / 1000;
  if (remaining <= 0) {
    remaining = 0;
    result = -1;
  }
  return 0;
}

int Game::CheckRival() {
  const StageRules::Rival& rival = Rules().rival;
  for (int j = 0; j < enemyCount; ++j) {
    if (enemies[j] == nullptr || enemies[j]->GetKind() != rival.kind) continue;
    // The rival finishes by rising above the line, as y grows downward. Only the first enemy of
    // its kind is looked at.
    if (enemies[j]->GetY() < rival.finishY && result != 1) result = -1;
    break;
  }
  return 0;
}

// `first` and `end` are the frame's column window, worked out before the UFO
// moved: where a miss resets blocks, those around the spot of the miss go back.
int Game::Retry(int first, int end) {
  if (EffectsOn()) PlaySoundMem(failSound, DX_PLAYTYPE_BACK, TRUE);
  if (rumble) RumblePad(kRumbleStrength, kRumbleMs);
  // The clock stops at 0 only when it ran out; a hit leaves it where it was.
  const bool timeUp = GetTimeLimit(stage) > 0 && remaining <= 0;
  // Reads the UFO's position, so it has to come before the move back home.
  feedback.NoteMiss(player->GetX(), player->GetY(), timeUp);
  nearBalls.Forget();
  const StageRules& rules = Rules();
  if (rules.randomHomes > 0) DrawRandomHome();
  player->SetX(player->GetHomeX() + geo::kUfoSpawnX);
  player->SetY(player->GetHomeY() + geo::kUfoSpawnY);
  if (rules.missResets != StageRules::MissResets::UfoOnly)
    for (int j = 0; j < enemyCount; ++j)
      if (enemies[j]) enemies[j]->Reset();
  if (rules.missResets == StageRules::MissResets::EnemiesAndWindowBlocks) {
    for (int i = 0; i < rows; ++i)
      for (int j = first; j < end; ++j)
        if (Block* block = CellAt(i, j)) block->ResetPath();
  }
  result = 0;
  // Makes the UFO wait out ufoWait again; the countdown is left alone, so the opening does not
  // replay.
  tick = 0;
  startTime = static_cast<float>(GetNowCount());
  return 0;
}

// Runs every frame while the result stays 1. The save must succeed for clearFrames to advance, so
// a failing save holds the player on this stage.
int Game::RunClear() {
  const SaveFile::Status saved = SaveFile::RecordClear(saveSlot, stage, saveBuffer);
  if (saved == SaveFile::ReadError) printfDx("read error\n");
  if (saved == SaveFile::WriteError) printfDx("write error\n");
  if (saved != SaveFile::Ok) return 0;
  clearFrames += 1;
  if (clearFrames <= kClearWait) return 0;
  // A count of 1 is the frame the press begins, so a key held since before the wait ended does not
  // lead on.
  if (PadCount(key, Input::Enter) != 1) return 0;
  // Has to precede the stage change: StopMusic compares this stage's song with the next one's and
  // lets a shared song play on.
  if (MusicOn()) StopMusic();
  if (stage >= kStageCount) {
    nextScene = Scene::BuildEnding;
    result = 0;
    return 0;
  }
  stage += 1;
  if (onwardHook) onwardHook();
  if (musicStarted == 0 && MusicOn()) PlayMusic();
  DestroyStage();
  StartStage();
  result = 0;
  return 0;
}

// ---- pause

int Game::Pause() {
  // Stamps the time on the first paused frame only, so the whole pause is measured.
  if (pausing == 0) {
    pauseStart = static_cast<float>(GetNowCount());
    pausing = 1;
  }
  if (stage == kTestStage) {
    nextScene = Scene::BuildMenu;
    nextKind = MenuKind::Title;
    return PauseResult::Leaving;
  }
  const int down = PadCount(key, Input::Down);
  const int up = PadCount(key, Input::Up);
  const int enter = PadCount(key, Input::Enter);
  // When both directions repeat in one frame, down wins.
  if (Key::Repeats(down, 10) || Key::Repeats(up, 10)) {
    pauseCursor += Key::Repeats(down, 10) ? 1 : -1;
    if (EffectsOn() && cursorSound) PlaySoundMem(*cursorSound, DX_PLAYTYPE_BACK, TRUE);
  }
  if (pauseCursor < 0) pauseCursor = 0;
  if (pauseCursor > 2) pauseCursor = 2;
  if (enter != 1) return PauseResult::Staying;
  return ChoosePauseItem(pauseCursor);
}

int Game::ChoosePauseItem(int item) {
  if (EffectsOn() && decideSound) PlaySoundMem(*decideSound, DX_PLAYTYPE_BACK, TRUE);
  if (item == 0) {
    pausing = 0;
    pauseEnd = static_cast<float>(GetNowCount());
    // Moves the start by the length of the pause: one from 10000 to 14000 adds 4000, and the clock
    // goes on from where it stood.
    startTime += pauseEnd - pauseStart;
    return PauseResult::Leaving;
  }
  if (item == 1) {
    nextScene = Scene::BuildMenu;
    nextKind = MenuKind::StageSelect;
    // Cleared before StopMusic, which would otherwise keep a song shared with the next stage
    // playing into the menu.
    result = 0;
    if (MusicOn()) StopMusic();
    return PauseResult::Leaving;
  }
  return PauseResult::EndProgram;
}

// ---- music and scroll

int Game::PlayMusic() {
  if (stage < 1 || stage > kStageCount) return 0;
  char path[64];
  std::snprintf(path, sizeof path, "data/曲/bgm%d.ogg", songNumbers[stage - 1]);
  DeleteSoundMem(music);  // never two copies of the stage song
  music = LoadSoundMem(path, 3, -1);
  PlaySoundMem(music, DX_PLAYTYPE_LOOP, TRUE);
  musicStarted = 1;
  return 0;
}

int Game::StopMusic() {
  // Stage 5 compares entries 4 and 5; the upper bound keeps the last stage from reading past the
  // table.
  const bool carriesOn = result == 1 && stage >= 1 && stage < kStageCount &&
                         songNumbers[stage - 1] == songNumbers[stage];
  if (carriesOn) return 0;
  DeleteSoundMem(music);
  // Drops the freed handle, so the delete in PlayMusic does not get it a second time.
  music = -1;
  musicStarted = 0;
  return 0;
}

int Game::ApplyScroll() {
  if (player == nullptr) return 0;
  const float sx = player->GetScrollX();
  const float sy = player->GetScrollY();
  if (stageData) stageData->SetScroll(sx, sy);
  // The scroll changes here outside UpdateEnemies, so a list made for an earlier scroll no longer
  // holds.
  nearBalls.Forget();
  for (int j = 0; j < enemyCount; ++j)
    if (enemies[j]) enemies[j]->SetScroll(sx, sy);
  int first = 0;
  int end = 0;
  ColumnWindow(&first, &end);
  SetBlockScroll(first, end, sx, sy);
  return 0;
}

int Game::SetBlockScroll(int first, int end, float sx, float sy) {
  ForEachBlock(first, end, [&](int i, int j, Block* block) {
    block->PlainScroll(sx, sy);
    // Ends the frame's marks, so that the next ScanBlocks can move these blocks again.
    movedMark[i][j] = 0;
  });
  return 0;
}

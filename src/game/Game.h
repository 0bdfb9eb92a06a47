#pragma once
// The play scene: builds a stage into live objects, runs it frame by frame
// (start sequence, clock, UFO, enemies, blocks, misses, clear, pause) and
// draws the play screen with its display. One Game can play several stages
// in a row.

#include <functional>
#include <utility>
#include <vector>

#include "app/Scene.h"
#include "enemies/NearBalls.h"
#include "game/ClockWarning.h"
#include "game/FilledCells.h"
#include "game/FrameRestore.h"
#include "game/Options.h"
#include "game/PlayFeedback.h"
#include "game/StartHint.h"
#include "game/TextLine.h"
#include "game/RecordMarks.h"
#include "stage/StageRules.h"
#include "stage/Geometry.h"

class Key;
class Stage;
class Player;
class Enemy;
class Block;

class Game {
 public:
  static constexpr int kMaxEnemies = 700;
  static constexpr int kStageCount = geo::kStageCount;
  // Frames of a clear before Enter leads on.
  static constexpr int kClearWait = 100;
  static constexpr int kStartFrames = 70;  // the start sequence, before the clock runs
  // Started from the title: only the UFO moves, with no clock, display or save.
  static constexpr int kTestStage = geo::kTestStage;

  explicit Game(int stage);

  // ---- life cycle
  virtual ~Game();
  virtual int LoadResources();
  virtual int StartStage();
  virtual int Update();
  virtual int DestroyStage();

  // ---- music, scroll and blocks
  virtual int PlayMusic();
  virtual int StopMusic();
  virtual int ApplyScroll();
  virtual int PushBlock(int row, int col);
  virtual int MoveBlockCell(int row, int col);

  // ---- pause and drawing
  virtual int Pause();  // a PauseResult
  // The pad's way through the pause screen: item 0 resumes, 1 leaves for the
  // stage select, as Enter on that item would. A PauseResult.
  int ChoosePauseItem(int item);
  virtual int Draw(int paused);

  // ---- set-up and the scene protocol
  virtual int SetKey(Key* key);
  virtual int GetNextScene();
  virtual int GetNextKind();
  virtual int GetStage();
  virtual int SetSaveSlot(int slot);
  virtual int SetSongNumber(int index, int value);
  virtual int SetDifficulty(int index, int value);
  virtual int SetStageNameImage(int* table, int index);
  virtual int SetSongNameImage(int* table, int index);
  virtual int SetSounds(int* cursor, int* decide);
  virtual int SetSetting(int value, int index);
  // The player's comfort and access choices (options.cfg), and the pictures of
  // the hints that follow the device used last; without a call the game plays
  // and looks as it always did. Call after LoadResources.
  void SetComfort(const Options& options);

  // ---- read-only state for tools (checksums, traces)
  int GetStageNumber() const { return stage; }
  const Player* GetPlayer() const { return player; }
  const Stage* GetStageData() const { return stageData; }
  int GetEnemyCount() const { return enemyCount; }
  const Enemy* GetEnemy(int index) const;
  // The balls that the last ball loop listed for the drawing and the UFO's ball test.
  const NearBalls& GetNearBalls() const { return nearBalls; }
  int GetRows() const { return rows; }
  int GetCols() const { return cols; }
  const Block* GetBlockAt(int row, int col) const { return CellAt(row, col); }
  int GetResult() const { return result; }
  // What the last Update made of the frame: 0 playing, 1 cleared, -1 missed
  // (a miss is already undone by the retry when Update returns).
  int GetFrameResult() const { return frameResult; }
  float GetRemaining() const { return remaining; }
  float GetStartTime() const { return startTime; }
  int GetCountdown() const { return countdown; }
  int GetClearFrames() const { return clearFrames; }
  int GetUpdateFrame() const { return updateFrame; }
  int GetTick() const { return tick; }
  int GetPauseCursor() const { return pauseCursor; }
  int IsMusicStarted() const { return musicStarted; }
  float GetTimeLimit(int stageNumber) const;
  // Called when Enter leads on from a cleared stage, after `stage` has moved on
  // and before the next stage is built (its random numbers not yet drawn).
  void SetOnwardHook(std::function<void()> hook) { onwardHook = std::move(hook); }
  // What a stage reached by going on keeps from the one before: the pause
  // screen's cursor and the clock's last value (a stage without a time limit
  // shows it on). Given after StartStage, it starts a new Game there.
  void CarryOver(int cursor, float clock) {
    pauseCursor = cursor;
    remaining = clock;
  }
  // The clear just made is the best run kept for the stage: the banner says
  // so, with its time, until the next stage starts.
  void ShowNewBest(int frames) { newBestFrames = frames; }
  // A faint UFO flies `xy` (x, y after each frame of play) while stage
  // `ghostStage` is played; drawn over the frame, it changes nothing of the game.
  void SetGhost(int ghostStage, std::vector<float> xy) {
    ghostOf = ghostStage;
    ghost = std::move(xy);
  }
  // A run being watched: its clear banner offers no way on, as no key leads on.
  void SetWatched(bool on) { watched = on; }
  // Update calls since the stage was built.
  int GetPlayFrames() const { return playFrames; }
  // For pictures of a stage (screenshots): stage 47 drawn lit, without its spotlight.
  void ShowWholeField(bool on) { wholeField = on; }

 private:
  // ---- stage building and release
  int LoadStagePictures();
  int BuildPlayer();
  int BuildEnemies();
  int BuildBlocks();
  int GiveHoles();
  int DrawRandomHome();
  int* OwnPicture(StageRules::Picture picture);
  static const char* OwnPicturePath(StageRules::Picture picture);
  const StageRules& Rules() const { return StageRules::For(stage); }
  int ReleaseStageObjects();
  int ReleaseStagePictures();
  int ReleaseResources();

  // ---- one frame of play
  int ColumnWindow(int* first, int* end) const;
  int RemoveTimedBlocks();
  int ScanBlocks(int first, int end);
  int UpdatePlayerStep();
  int UpdateEnemies();
  int ScrollBlocks(int first, int end);
  int SetBlockScroll(int first, int end, float sx, float sy);
  int HideFarEnemies();
  int RunClock();
  int CheckRival();
  int Retry(int first, int end);
  int RunClear();
  int MusicOn() const { return settings[Setting::kMusicOff] == 0; }
  int EffectsOn() const { return settings[Setting::kEffectsOff] == 0; }

  // ---- the block grid and its copies in the player and the enemies
  int InGrid(int row, int col) const {
    return row >= 0 && row < static_cast<int>(blocks.size()) && col >= 0 &&
           col < static_cast<int>(blocks[row].size());
  }
  Block* CellAt(int row, int col) const { return InGrid(row, col) ? blocks[row][col] : nullptr; }
  // Puts `block` (or none) in a cell of the grid and notes whether it is filled.
  void FileBlock(int row, int col, Block* block);
  // Calls visit(row, col, block) for every block in the columns first..end-1
  // of the grid, row by row and left to right; a block that the visit files
  // further on is met again, as in a walk that reads each cell in turn.
  template <typename Visit>
  void ForEachBlock(int first, int end, Visit visit) {
    filledCells.ForEachInWindow(first, end, [&](int i, int j) { visit(i, j, blocks[i][j]); });
  }
  int TellBlock(Block* block, int row, int col);
  int* BlockImageFor(int kind);

  // ---- drawing
  int DrawBackdrop();
  int DrawStars();
  int DrawShootingStars();
  int DrawHoles();
  // The display, with the clock's digits drawn from `clockDigits` (ten pictures).
  int DrawHud(const int* clockDigits);
  int DrawEnemies();
  int DrawBlocks();
  int DrawSpotlight();
  int DrawPausePanel();
  void DrawHarmless(const Enemy& enemy);
  void DrawPauseHint();
  int DrawCharacter();
  int DrawStartCharacter(int x, int y);
  int DrawClearCharacter(int x, int y);
  int DrawFeedback();
  int RestoreFrame(int paused);
  bool CharacterReachesPastEdge() const;

  int nextScene = Scene::RunGame;
  int nextKind = 0;
  int stage = 0;
  int saveSlot = 0;
  int backgroundScroll = 0;
  int drawFrame = 0;
  int updateFrame = 0;
  int countdown = 0;
  int clearFrames = 0;
  int rows = 20;
  int cols = 30;
  int enemyCount = 0;
  int result = 0;
  std::vector<std::vector<int>> movedMark;
  int tick = 0;
  int musicStarted = 0;
  float timeLimits[kStageCount] = {};
  int pausing = 0;
  float pauseStart = 0;
  float pauseEnd = 0;
  float startTime = 0;
  float remaining = 0;
  int pauseCursor = 0;
  unsigned int black = 0;
  int backgroundMirror = 1;
  int starX[5] = {};
  int starY[5] = {};
  int shootOffsetX[6] = {};
  int shootOffsetY[6] = {};
  int cursorSpin = 0;
  float pi = geo::kPi;
  float blackHoleX[20] = {};
  float blackHoleY[20] = {};
  float whiteHoleX[10] = {};
  float whiteHoleY[10] = {};
  int clearVariant = 0;
  int songNumbers[kStageCount] = {};
  int difficulties[kStageCount] = {};
  int settings[Setting::kCount] = {};
  int saveBuffer[kStageCount] = {};
  int* stageNameImages[kStageCount] = {};
  int* songNameImages[kStageCount] = {};
  int ufoImage = -1;
  // The common ball pictures fill entries 0 to 8; the rival's, when its stage
  // has one, goes in the last.
  static constexpr int kRivalImage = 9;
  int enemyImages[kRivalImage + 1] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int blockImages[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
  int frameImage = -1;
  int backgroundImage = -1;
  int stageLabelImage = -1;
  int stageDigitImages[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int timeDigitImages[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int pauseImage = -1;
  int highlightImages[3] = {-1, -1, -1};
  int cursorImage = -1;
  int noteImage = -1;
  int clockImage = -1;
  int pointImage = -1;
  int startImages[3] = {-1, -1, -1};
  int clearImages[5] = {-1, -1, -1, -1, -1};
  int flashImage = -1;
  // ---- comfort and access
  bool rumble = false;
  Options::Flashes flashes = Options::Flashes::Full;
  bool contrastBalls = false;
  int harmlessRing = -1;  // the high-contrast look of a ball that cannot hit yet
  int drawBright = 255;   // the brightness the frame is drawn at
  TextLine hintText;      // the hints' pictures, loaded with the comfort choices
  int star1Image = -1;
  int star2Image = -1;
  int shootingStarImages[6] = {-1, -1, -1, -1, -1, -1};
  int maskImage = -1;
  int maskPartImage = -1;
  int blackHoleImage = -1;
  int whiteHoleImage = -1;
  int bigEnemyImage = -1;
  int enemy10Image = -1;
  int failSound = -1;
  int* cursorSound = nullptr;
  int* decideSound = nullptr;
  int music = -1;
  Stage* stageData = nullptr;
  Player* player = nullptr;
  Enemy* enemies[kMaxEnemies] = {};
  static_assert(NearBalls::kMost >= kMaxEnemies);
  NearBalls nearBalls;
  std::vector<std::vector<Block*>> blocks;
  // The cells of `blocks` that hold a block, for the walks of every frame.
  FilledCells filledCells;
  Key* key = nullptr;

  // Blocks taken off the grid by the timed removals; the enemies still meet
  // them, so they live until the stage ends.
  std::vector<Block*> removedBlocks;
  // Picture of block or enemy kinds that have none; stays -1.
  int noImage = -1;
  int frameResult = 0;
  // The clear banner and the miss burst, drawn over the finished frame.
  PlayFeedback feedback;
  // The margins drawn again over each finished frame of play.
  FrameRestore frameRestore;
  ClockWarning clockWarning;
  StartHint startHint;
  bool wholeField = false;
  std::function<void()> onwardHook;
  int newBestFrames = 0;
  int playFrames = 0;
  bool watched = false;
  int ghostOf = 0;
  std::vector<float> ghost;
  int DrawGhost();
  RecordMarks records;
};

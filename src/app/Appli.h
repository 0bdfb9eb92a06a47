#pragma once
// The program's spine: opens the window, owns the input, the frame pacer, the
// stage tables and the shared handles, and runs the six-state scene machine
// that builds, runs and destroys the menu, the game and the ending in turn.

#include "app/PadControls.h"
#include "game/Options.h"
#include "game/TextLine.h"
#include "menus/StateFile.h"
#include "replay/LoopHook.h"
#include "stage/Geometry.h"

class Menu;
class Game;
class Ending;
class Key;
class Fps;
class BestRuns;
class BestRunWatch;
class ReplayMark;
class OptionsScreen;
class ReplayDriver;
struct Replay;

class Appli {
 public:
  // Results of Step.
  static constexpr int kRunning = 0;
  static constexpr int kEnded = 1;
  static constexpr int kBadScene = 2;

  Appli();
  Appli(const Appli&) = delete;
  Appli& operator=(const Appli&) = delete;

  virtual ~Appli();
  virtual int Initialize();
  virtual int LoadResources();
  virtual int ReadSongNumbers();
  virtual int ReadDifficulties();
  virtual int BeginFrame();
  virtual int Run();

  // One whole frame (the platform step, the scene step, pacing and flip), so
  // tools can drive the program frame by frame; Run is a loop over it.
  int Step();

  // Tells `loopHook` of every game built and every frame ended from now on
  // (nullptr: no one). The hook is the caller's and must outlive the Appli.
  void SetLoopHook(LoopHook* loopHook) { hook = loopHook; }
  // The program as the hook sees it at the end of a frame.
  LoopState State() const;

  // The kept best runs whose times the stage select shows (nullptr: none).
  void SetBestRuns(BestRuns* runs) { bestRuns = runs; }
  // The runs kept as assisted: their times show apart, marked so.
  void SetAssistedRuns(BestRuns* runs) { assistedRuns = runs; }
  // Each stage with a kept best run shows its faint ghost UFO while it is played.
  void SetGhosts(bool on) { ghosts = on; }
  // A replay shown in the window: its mark and time over each frame (nullptr: none).
  void SetReplayMark(ReplayMark* mark) { replayMark = mark; }
  // A run of `frames` frames was just kept as the best of `keptStage`: the
  // stage select and, while that stage is played, the game show it.
  void NoteNewBest(int keptStage, int frames);
  // Another game runs on the same player folder: the title says so.
  void SetSharedFolder(bool shared) { sharedFolder = shared; }

  // ---- for tools and tests
  // Skips the menus: the next frame builds a Game for `stageNumber` in save
  // slot `slot` with the five settings given, as if chosen on the stage select.
  void StartAtStage(int stageNumber, int slot, const int* startSettings);
  // After StartAtStage: the stage is built as when Enter leads on to it after a
  // clear, drawn in its first frame and keeping `pauseCursor` and `clock`.
  void StartOnward(int pauseCursor, float clock);
  // Starts the program as `driver`'s replay starts, the driver becoming the
  // loop's hook that feeds each frame its input. False when it did not start.
  bool StartReplay(ReplayDriver& driver);
  int GetScene() const { return scene; }
  int GetKind() const { return kind; }
  int GetPaused() const { return paused; }
  int GetSetting(int index) const;
  Menu* GetMenu() const { return menu; }
  Game* GetGame() const { return game; }
  Ending* GetEnding() const { return ending; }
  Key* GetKeyInput() const { return key; }
  OptionsScreen* GetOptionsScreen() const { return optionsScreen; }
  using PadPause = LoopState::PadPause;
  PadPause GetPadPause() const { return padPause; }
  const Options& GetOptions() const { return options; }

  // Reads up to `count` integers into `table` with the one integer-table
  // reader (NumberListFile); "read error" when the file is missing.
  static int ReadIntegerCsv(const char* path, int* table, int count);

 private:
  // ---- scene steps
  void BuildMenu();
  void RunMenu(int escape);
  void LeaveMenu();
  void BuildGame();
  void RunGame(int escape);
  int PauseStep(bool wasPaused);
  // ---- the options screen, over the settings screen
  bool OpenOptions();
  void RunOptions(int escape);
  void DrawMenuAdditions();
  void BuildEnding();
  void RunEnding();
  void StartMenuMusic();
  int LoadAndLoop(const char* path);

  int previousKind;
  int scene;
  int kind;
  int stage;
  int paused;
  int quit;
  int lastMenuResult;
  int musicPlaying;
  int songNumbers[geo::kStageCount];
  int difficulties[geo::kStageCount];
  int settings[Setting::kCount];
  int lastStageCleared;
  int stageNameImages[geo::kStageCount];
  int songNameImages[geo::kStageCount];
  int titleMusic;
  int selectMusic;
  int cursorSound;
  int decideSound;
  Menu* menu;
  Game* game;
  Ending* ending;
  Key* key;
  Fps* fps;
  LoopHook* hook = nullptr;
  BestRuns* bestRuns = nullptr;
  BestRuns* assistedRuns = nullptr;
  bool sharedFolder = false;
  // ---- watching a best run from the stage select
  bool WatchKeyPressed();
  void StartWatch();
  void FinishWatch();
  void FreshInputAndPacer();
  void StartRun(const Replay& run, const int* runSettings);
  BestRunWatch* watch = nullptr;
  bool ghosts = false;
  ReplayMark* replayMark = nullptr;
  void GiveGhost();
  int watchKeyCount = 0;
  struct {
    int result = 0;  // the stage select's slot, as 100 + slot
    int stage = 1;
    int row = 0;
    int settings[Setting::kCount] = {};
  } beforeWatch;
  bool selectAfterWatch = false;
  void ShowBestTimes();
  struct Onward {
    bool pending = false;
    int pauseCursor = 0;
    float clock = 0;
  } onward;
  PadControls pad;
  PadPause padPause = PadPause::None;
  Options options;
  OptionsScreen* optionsScreen = nullptr;
  TextLine text;
};

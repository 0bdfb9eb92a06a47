#pragma once
// One menu screen: the title, the load screen, the settings screen or the
// stage select, chosen by its kind. The application builds a fresh Menu for
// every screen, feeds it once per frame and destroys it when it names another
// scene or screen. Every picture it loads is released with it.

#include "app/Scene.h"
#include "game/RecordMarks.h"
#include "game/TextLine.h"
#include "stage/Geometry.h"

class Key;

class Menu {
 public:
  static constexpr int kStageCount = geo::kStageCount;
  static constexpr int kSlotCount = 5;
  static constexpr int kSettingCount = 5;

  explicit Menu(int kind);

  // ---- life cycle
  virtual ~Menu();
  virtual int Initialize(int previousResult);
  virtual int LoadResources();
  virtual int Update();
  virtual int Draw(int lastStageCleared);

  // ---- set-up
  virtual int SetKey(Key* key);
  virtual int SetKind(int kind);
  virtual int SetDifficulty(int index, int difficulty);
  virtual int SetStageNameImage(int* handles, int index);
  virtual int SetSongNameImage(int* handles, int index);
  virtual int SetSounds(int* cursorSound, int* decideSound);
  // The pictures the stage select's hints are drawn with; none, no hints.
  void SetText(const TextLine* line) { text = line; }

  // ---- queries
  virtual int GetSetting(int index);
  virtual int IsAllCleared();
  virtual int IsLastStageCleared();
  virtual int GetNextScene();
  virtual int GetKind();
  virtual int GetStage();

  // ---- another game on the player's folder
  // The title then says so, under the screen's own drawing, as a reminder that
  // the two games share their saves.
  void ShowSharedFolderNotice();

  // ---- best runs on the stage select
  // The clear frame of stage `stageNumber`'s kept best run, 0 for none: its
  // time is drawn on the stage's row after the screen's own drawing.
  void SetBestTime(int stageNumber, int frames);
  int GetBestTime(int stageNumber) const;
  // The same for the run kept as assisted (played at a slower pace): shown,
  // marked "assisted", only on a row without a normal best time.
  void SetAssistedTime(int stageNumber, int frames);
  // The chosen stage is cleared in the slot and has a kept run with a time.
  bool CanWatchChosen() const { return GetBestTime(stage) > 0 && stageClears[stage - 1] == 1; }
  // Puts the selection on `stageNumber` at row `row` (as it stood before a watch).
  void Select(int stageNumber, int row);

  // ---- read-only state for tests and tools
  int GetCursor() const { return cursor; }
  int GetSelectedSlot() const { return selectedSlot; }
  int GetClearCount() const { return clearCount; }

 private:
  // ---- shared by the screens
  void SampleInput();
  void PlayCursorSound(bool always);
  void PlayDecideSound(bool always);
  void MoveCursorVertically(bool soundAlways);
  void DrawStar(int x, int y, bool wrap);
  void DrawFace(int step, int end, int evenX, int oddX, int y);
  void DrawNumber(int number, int x1, int x2, int y, const int (&digits)[10]);
  void ReleasePictures();

  // ---- the four screens
  void LoadTitle();
  int UpdateTitle();
  void DrawTitle();
  void LoadLoadScreen();
  int UpdateLoadScreen();
  void DrawLoadScreen();
  void DrawClearCount(int y, int count);
  void LoadSettings();
  int UpdateSettings();
  void DrawSettings();
  void LoadStageSelect();
  int UpdateStageSelect();
  void DrawStageSelect(int lastCleared);
  void BackToLastPlayed();
  bool HasWayBack() const;
  void DrawBackHint();
  void DrawTriangles(int top);
  void DrawStageRow(int row, int stageNumber);
  void DrawBestTimes(int top);

  int nextScene = Scene::RunMenu;
  int kind = 0;
  int stage = 1;
  int cursor = 0;
  int settings[kSettingCount] = {};
  int downCount = 0;
  int upCount = 0;
  int rightCount = 0;
  int leftCount = 0;
  int enterCount = 0;
  int slowCount = 0;
  int spin = 0;
  int faceTimer = 5;

  // Picture handles; -1 until the screen that uses them loads them.
  int titleBackground = -1;
  int star = -1;
  int titleItems[4];
  int sharedFolderNotice = -1;  // loaded only when another game runs on the folder
  int loadBackground = -1;
  int loadDigits[50];
  int faces[4];
  int slotLabels[kSlotCount];
  int settingsBackground = -1;
  int highlight = -1;
  int confirmImage = -1;
  int cancelImage = -1;
  int selectBackground = -1;
  int clearMark = -1;
  int difficultyCells[7];
  int rowDigits[10];
  int noImage = -1;
  int triangle = -1;
  int screenshots[kStageCount];
  int rowHighlight = -1;
  int highlightDigits[10];
  int lastPlayed = 0;  // the stage this slot played last, 0 when none is known

  int difficulties[kStageCount] = {};
  int* stageNameImages[kStageCount] = {};
  int* songNameImages[kStageCount] = {};
  int* cursorSound = nullptr;
  int* decideSound = nullptr;
  float pi = 0.0f;
  int stageClears[kStageCount] = {};
  int slotClears[kSlotCount][kStageCount] = {};
  int selectedSlot = 0;
  int slotClearCounts[kSlotCount] = {};
  int clearCount = 0;
  int allCleared = 0;
  int lastStageCleared = 0;
  Key* key = nullptr;
  int bestFrames[kStageCount] = {};
  int assistedFrames[kStageCount] = {};
  RecordMarks records;
  const TextLine* text = nullptr;  // the hints' pictures, owned by the caller
};

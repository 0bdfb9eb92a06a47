#pragma once
// The staff roll after stage 50: credits and one framed memory per stage rise
// over a darkened background while the ending song plays once; after about
// three minutes the closing pictures show and Enter returns to the title.
// Every picture and the song are released with the object.

#include "app/Scene.h"
#include "game/TextLine.h"
#include "stage/Geometry.h"

class Key;

class Ending {
 public:
  static constexpr int kStageCount = geo::kStageCount;

  Ending();

  // ---- life cycle
  virtual ~Ending();
  virtual int LoadResources();
  virtual int Start();
  virtual int Update();
  virtual int Draw();

  // ---- set-up and the scene protocol
  virtual int SetKey(Key* key);
  virtual int GetNextScene();
  virtual int SetSaveSlot(int slot);

  // ---- read-only state for tests and tools
  int GetFrame() const { return frame; }
  int IsAllCleared() const { return allCleared; }

 private:
  // ---- drawing parts and release
  void DrawBackground();
  void DrawMemory(int index);
  void DrawMemoryNumber(int number, int x, int y, double scale);
  void ReleaseResources();

  int nextScene = Scene::RunEnding;
  int musicStarted = 0;
  int frame = 0;
  int saveSlot = 0;
  int stageClears[kStageCount] = {};
  int allCleared = 0;

  // Picture and sound handles; -1 until loaded.
  int background = -1;
  int titleCredit = -1;
  int circleCredit = -1;
  int staffCredit = -1;
  int encouragement = -1;
  int congratulation = -1;
  int endImage = -1;
  int pictureFrame = -1;
  int memoryHeading = -1;
  int enterPrompt = -1;  // "Enter: title", shown once Enter ends the roll
  TextLine hintText;     // the pad's own button over it, with the pad in use
  int screenshots[kStageCount];
  int digits[10];
  int song = -1;

  Key* key = nullptr;
};

#pragma once
// Everything the four stage files say about one stage: grid size, start cells,
// goal and warp cells, enemy rows and block cells; draws the cell markers.

#include "stage/ByteSource.h"
#include "stage/Grid.h"
#include "stage/Record.h"

class Stage {
 public:
  static constexpr int kMaxStarts = 50;
  static constexpr int kMaxGoals = 50;
  static constexpr int kMaxEnemies = 700;
  static constexpr int kLegCount = 5;

  explicit Stage(int stageNumber);
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  // ---- lifetime and loading (slots 0 to 6)
  virtual ~Stage();
  virtual int Build();
  virtual int LoadFiles();
  virtual int ReadStartFile();
  virtual int ReadGoalFile();
  virtual int ReadEnemyFile();
  virtual int ReadBlockFile();

  // ---- drawing
  virtual int DrawMarkers();

  // ---- start, goal and size getters
  virtual int GetStageNo() const;
  virtual int GetStartX(int i) const;
  virtual int GetStartY(int i) const;
  virtual int GetStartKind(int i) const;
  virtual int GetGoalX(int i) const;
  virtual int GetGoalY(int i) const;
  virtual int GetGoalLink(int i) const;
  virtual int GetRows() const;
  virtual int GetCols() const;

  // ---- enemy getters
  virtual int GetEnemyKind(int j) const;
  virtual float GetEnemyX(int j) const;
  virtual float GetEnemyY(int j) const;
  virtual float GetEnemySpeed(int j) const;
  virtual int GetEnemyPattern(int j) const;
  virtual float GetEnemyScale(int j) const;
  virtual int GetEnemyDelay(int j) const;
  virtual float GetEnemyLegX0(int j) const;
  virtual float GetEnemyLegY0(int j) const;
  virtual float GetEnemyLegX1(int j) const;
  virtual float GetEnemyLegY1(int j) const;
  virtual float GetEnemyLegX2(int j) const;
  virtual float GetEnemyLegY2(int j) const;
  virtual float GetEnemyLegX3(int j) const;
  virtual float GetEnemyLegY3(int j) const;
  virtual float GetEnemyLegX4(int j) const;
  virtual float GetEnemyLegY4(int j) const;
  virtual int GetEnemyCount() const;

  // ---- block getters
  virtual int GetBlockKind(int r, int c) const;
  virtual int GetBlockPresent(int r, int c) const;
  virtual float GetBlockSpeed(int r, int c) const;
  virtual float GetBlockLegX0(int r, int c) const;
  virtual float GetBlockLegY0(int r, int c) const;
  virtual float GetBlockLegX1(int r, int c) const;
  virtual float GetBlockLegY1(int r, int c) const;
  virtual float GetBlockLegX2(int r, int c) const;
  virtual float GetBlockLegY2(int r, int c) const;
  virtual float GetBlockLegX3(int r, int c) const;
  virtual float GetBlockLegY3(int r, int c) const;
  virtual float GetBlockLegX4(int r, int c) const;
  virtual float GetBlockLegY4(int r, int c) const;

  // ---- scroll
  virtual int SetScroll(float sx, float sy);

  // ---- reading from any byte source (the file readers use these; so do
  // tests and the fuzzer). The grids must already be sized.
  int ReadStartBytes(ByteSource& bytes);
  int ReadGoalBytes(ByteSource& bytes);
  int ReadEnemyBytes(ByteSource& bytes);
  int ReadBlockBytes(ByteSource& bytes);
  // Sets the size from the stage number and clears every grid (Build without the files).
  int SizeGrids();

 protected:
  // One row of the enemy table, columns 0 to 16.
  struct EnemyRow {
    int kind = 0;
    float x = 0;
    float y = 0;
    float speed = 0;
    int pattern = 0;
    float scale = 0;
    int delay = 0;
    float legX[kLegCount] = {};
    float legY[kLegCount] = {};
  };

  int stageNo;
  int startX[kMaxStarts] = {};
  int startY[kMaxStarts] = {};
  int startKind[kMaxStarts] = {};
  int goalX[kMaxGoals] = {};
  int goalY[kMaxGoals] = {};
  int goalLink[kMaxGoals] = {};
  int markerImages[3] = {-1, -1, -1};
  int rows = 20;
  int cols = 30;
  float scrollX = 0;
  float scrollY = 0;
  EnemyRow enemyTable[kMaxEnemies] = {};
  int enemyCount = 0;
  Grid<int> blockKind;
  Grid<int> blockPresent;
  Grid<float> blockSpeed;
  Grid<float> blockLegX[kLegCount];
  Grid<float> blockLegY[kLegCount];

 private:
  void StoreStart(int i, const Record& record);
  void StoreGoal(int i, const Record& record);
  void StoreEnemy(int j, const Record& record);
  void StoreBlock(const Record& record);
  bool InGrid(int r, int c) const;
  const EnemyRow& EnemyAt(int j) const;
  void DrawMarker(int cellX, int cellY, int handle) const;
};

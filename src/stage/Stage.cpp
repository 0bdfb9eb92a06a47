/*
 * Loads one stage's start, goal, enemy and block data from four CSV files into fixed tables and
 * per-cell grids, then serves it through getters and a marker drawing pass. Build sizes the grids
 * from StageRules; each file method then passes its bytes to the matching byte reader, where
 * RecordReader cuts them into records and a Store method clamps and keeps the values. Start, goal
 * and enemy records are stored by record number, while a block record carries its own row and
 * column, so the grids need their size before blocks are read. DrawMarkers combines the loaded
 * corners with the offset last given to SetScroll.
 */
#include "stage/Stage.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "stage/StageRules.h"
#include "platform/Platform.h"
#include "stage/FileBytes.h"
#include "stage/Geometry.h"
#include "stage/RecordReader.h"

namespace {

// RecordReader counts fields, not lines, so these must match the files exactly: with 4 in place of
// 3, the second record's first field would be taken as field 3 of the first, and later records
// would shift further.
constexpr int kStartFields = 3;
constexpr int kGoalFields = 3;
// Seven single fields and five x/y leg pairs make 17; a block record has four single fields before
// its five pairs, which makes 14.
constexpr int kEnemyFields = 17;
constexpr int kBlockFields = 14;

// World pixel of a cell's corner, held at the int range so that no file value
// can overflow it.
int CellCorner(int index, float origin) {
  // The index is widened before the multiplication so that the product cannot overflow int. With
  // 30-pixel cells, index 5 gives 150 plus the origin, whose fraction is cut off before the sum.
  const std::int64_t value = geo::kCell * static_cast<std::int64_t>(index) + static_cast<int>(origin);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// Every number a stage file gives is held to a range far beyond any stage (the
// widest grid has 930 columns, 27,900 pixels), yet small enough that every sum,
// product and conversion the game later makes with it stays defined.
constexpr int kCellLimit = 100000;       // columns and rows of start and goal cells
constexpr int kNumberLimit = 1000000;    // kinds, links, patterns and delays
constexpr float kValueLimit = 1.0e6f;    // positions, speeds, scales and legs in pixels

// Values out of range move to the nearer limit and the record is still used: a column of 250000
// becomes 100000, and -250000 becomes -100000.
int HeldCell(int value) { return std::clamp(value, -kCellLimit, kCellLimit); }
int HeldNumber(int value) { return std::clamp(value, -kNumberLimit, kNumberLimit); }
float HeldValue(float value) { return std::clamp(value, -kValueLimit, kValueLimit); }

bool InTable(int i, int size) { return i >= 0 && i < size; }

// A position outside the grid reads as T{}, which is 0 for the int and float grids here, so the
// block getters can be asked about cells beyond the stage's edge.
template <typename T>
T CellOf(const Grid<T>& grid, int r, int c) {
  return grid.Contains(r, c) ? grid.At(r, c) : T{};
}

// A file that does not open leaves the stage's tables as they were, and the result is 0 either
// way, so callers cannot learn from it whether anything was read. The member pointer lets the four
// file methods share this one path.
int ReadFile(const char* pattern, int stageNo, Stage& stage, int (Stage::*read)(ByteSource&)) {
  char path[96];
  std::snprintf(path, sizeof path, pattern, stageNo);
  FileBytes bytes(path);
  if (bytes.IsOpen()) (stage.*read)(bytes);
  return 0;
}

}  // namespace

Stage::Stage(int stageNumber) : stageNo(stageNumber) {}

// The marker pictures are loaded anew by every stage, so they go with it.
Stage::~Stage() {
  for (int handle : markerImages) DeleteGraph(handle);
}

// ---- lifetime and loading

int Stage::Build() {
  // StoreBlock drops records that fall outside the grids, so the size has to be set before any
  // block record arrives.
  SizeGrids();
  return LoadFiles();
}

// Takes the size from the stage's rule row and gives it to every grid alike; InGrid depends on
// this, since it asks only blockPresent. The start, goal and enemy tables are not touched here.
int Stage::SizeGrids() {
  const StageRules& rules = StageRules::For(stageNo);
  rows = rules.rows;
  cols = rules.cols;
  blockKind.Resize(rows, cols);
  blockPresent.Resize(rows, cols);
  blockSpeed.Resize(rows, cols);
  for (int k = 0; k < kLegCount; ++k) {
    blockLegX[k].Resize(rows, cols);
    blockLegY[k].Resize(rows, cols);
  }
  return 0;
}

int Stage::LoadFiles() {
  ReadStartFile();
  ReadGoalFile();
  ReadEnemyFile();
  ReadBlockFile();
  // Cuts one picture into three 30 by 30 cells side by side. DrawMarkers picks them by position: 0
  // for a start, 1 for a goal whose link is 0, 2 for a goal with another link.
  LoadDivGraph("data/ブロック/sgw.jpg", 3, 3, 1, 30, 30, markerImages, 0);
  return 0;
}

int Stage::ReadStartFile() {
  return ReadFile("data/ステージ情報/start/stage%d.csv", stageNo, *this, &Stage::ReadStartBytes);
}

int Stage::ReadGoalFile() {
  return ReadFile("data/ステージ情報/goal/stage%d.csv", stageNo, *this, &Stage::ReadGoalBytes);
}

int Stage::ReadEnemyFile() {
  return ReadFile("data/ステージ情報/enemy/stage%d.csv", stageNo, *this, &Stage::ReadEnemyBytes);
}

int Stage::ReadBlockFile() {
  return ReadFile("data/ステージ情報/block/stage%d.csv", stageNo, *this, &Stage::ReadBlockBytes);
}

int Stage::ReadStartBytes(ByteSource& bytes) {
  RecordReader::Read(bytes, kStartFields, [this](int i, const Record& r) { StoreStart(i, r); });
  return 0;
}

int Stage::ReadGoalBytes(ByteSource& bytes) {
  RecordReader::Read(bytes, kGoalFields, [this](int i, const Record& r) { StoreGoal(i, r); });
  return 0;
}

int Stage::ReadEnemyBytes(ByteSource& bytes) {
  RecordReader::Read(bytes, kEnemyFields, [this](int j, const Record& r) { StoreEnemy(j, r); });
  return 0;
}

int Stage::ReadBlockBytes(ByteSource& bytes) {
  RecordReader::Read(bytes, kBlockFields, [this](int, const Record& r) { StoreBlock(r); });
  return 0;
}

// ---- storing records (records past a table's end are ignored)

void Stage::StoreStart(int i, const Record& record) {
  if (!InTable(i, kMaxStarts)) return;
  // The file gives a column and a row; what is kept is the world pixel of that cell's corner, so
  // the getters and DrawMarkers work in pixels.
  startX[i] = CellCorner(HeldCell(record.AsInt(0)), geo::kFieldLeft);
  startY[i] = CellCorner(HeldCell(record.AsInt(1)), geo::kFieldTop);
  startKind[i] = HeldNumber(record.AsInt(2));
}

void Stage::StoreGoal(int i, const Record& record) {
  if (!InTable(i, kMaxGoals)) return;
  goalX[i] = CellCorner(HeldCell(record.AsInt(0)), geo::kFieldLeft);
  goalY[i] = CellCorner(HeldCell(record.AsInt(1)), geo::kFieldTop);
  goalLink[i] = HeldNumber(record.AsInt(2));
}

void Stage::StoreEnemy(int j, const Record& record) {
  if (!InTable(j, kMaxEnemies)) return;
  EnemyRow& row = enemyTable[j];
  row.kind = HeldNumber(record.AsInt(0));
  // Unlike start and goal cells, positions here are not multiplied by the cell size. The field
  // origin is added first, so the limit applies to the sum.
  row.x = HeldValue(record.AsFloatPlus(1, geo::kFieldLeft));
  row.y = HeldValue(record.AsFloatPlus(2, geo::kFieldTop));
  row.speed = HeldValue(record.AsFloat(3));
  row.pattern = HeldNumber(record.AsInt(4));
  row.scale = HeldValue(record.AsFloat(5));
  row.delay = HeldNumber(record.AsTruncatedInt(6));
  // Legs alternate x and y from field 7: leg 0 is fields 7 and 8, leg 4 is fields 15 and 16, the
  // last of the 17.
  for (int k = 0; k < kLegCount; ++k) {
    row.legX[k] = HeldValue(record.AsFloat(7 + 2 * k));
    row.legY[k] = HeldValue(record.AsFloat(8 + 2 * k));
  }
  // Records arrive numbered from 0 without gaps, so the last one stored leaves the count right; it
  // stops at kMaxEnemies because later records return above.
  enemyCount = j + 1;
}

// A record names its own cell; one outside the grid is ignored.
void Stage::StoreBlock(const Record& record) {
  // The column comes before the row in the file, while the grids take the row first. Neither is
  // clamped: clamping would move a stray block onto another cell, whereas the grid test drops it.
  const int c = record.AsInt(1);
  const int r = record.AsInt(2);
  if (!InGrid(r, c)) return;
  blockKind.At(r, c) = HeldNumber(record.AsInt(0));
  // Kept apart from the kind because a kind of 0 looks the same as an empty cell. If two records
  // name one cell, the later one replaces all values of the earlier.
  blockPresent.At(r, c) = 1;
  blockSpeed.At(r, c) = HeldValue(record.AsFloat(3));
  for (int k = 0; k < kLegCount; ++k) {
    blockLegX[k].At(r, c) = HeldValue(record.AsFloat(4 + 2 * k));
    blockLegY[k].At(r, c) = HeldValue(record.AsFloat(5 + 2 * k));
  }
}

bool Stage::InGrid(int r, int c) const {
  // Every grid has the same size.
  return blockPresent.Contains(r, c);
}

// ---- drawing

int Stage::DrawMarkers() {
  // One loop serves both tables because kMaxStarts and kMaxGoals are both 50; if one changes, the
  // tables need separate loops. An x of 0 marks an unused slot, so a corner at exactly 0 is not
  // drawn either.
  for (int i = 0; i < kMaxStarts; ++i) {
    if (startX[i] != 0) DrawMarker(startX[i], startY[i], markerImages[0]);
    if (goalX[i] != 0) DrawMarker(goalX[i], goalY[i], markerImages[goalLink[i] == 0 ? 1 : 2]);
  }
  return 0;
}

// Only markers whose whole cell lies inside the visible field are drawn.
void Stage::DrawMarker(int cellX, int cellY, int handle) const {
  const float sx = static_cast<float>(cellX) - scrollX;
  // The right limit is one cell short of the field's edge because sx is the marker's left side.
  // The negated test also turns away a NaN, which would make the conversion to int below
  // undefined.
  if (!(sx >= geo::kPlayLeft && sx <= geo::kPlayRight - geo::kCell)) return;
  const float sy = static_cast<float>(cellY) - scrollY;
  if (!(sy >= geo::kPlayTop && sy <= geo::kPlayBottom - geo::kCell)) return;
  DrawGraph(static_cast<int>(sx), static_cast<int>(sy), handle, FALSE);
}

int Stage::SetScroll(float sx, float sy) {
  scrollX = sx;
  scrollY = sy;
  return 0;
}

// ---- getters (indexes outside a table read as 0)

const Stage::EnemyRow& Stage::EnemyAt(int j) const {
  // A shared row of zeros lets the enemy getters read a field without an index check of their own.
  // Being static, it outlives the call, so returning a reference to it is valid.
  static const EnemyRow kEmpty{};
  return InTable(j, kMaxEnemies) ? enemyTable[j] : kEmpty;
}

int Stage::GetStageNo() const { return stageNo; }
int Stage::GetStartX(int i) const { return InTable(i, kMaxStarts) ? startX[i] : 0; }
int Stage::GetStartY(int i) const { return InTable(i, kMaxStarts) ? startY[i] : 0; }
int Stage::GetStartKind(int i) const { return InTable(i, kMaxStarts) ? startKind[i] : 0; }
int Stage::GetGoalX(int i) const { return InTable(i, kMaxGoals) ? goalX[i] : 0; }
int Stage::GetGoalY(int i) const { return InTable(i, kMaxGoals) ? goalY[i] : 0; }
int Stage::GetGoalLink(int i) const { return InTable(i, kMaxGoals) ? goalLink[i] : 0; }
// Before SizeGrids has run these give the defaults of 20 rows and 30 columns, although the grids
// have not been sized yet.
int Stage::GetRows() const { return rows; }
int Stage::GetCols() const { return cols; }

int Stage::GetEnemyKind(int j) const { return EnemyAt(j).kind; }
float Stage::GetEnemyX(int j) const { return EnemyAt(j).x; }
float Stage::GetEnemyY(int j) const { return EnemyAt(j).y; }
float Stage::GetEnemySpeed(int j) const { return EnemyAt(j).speed; }
int Stage::GetEnemyPattern(int j) const { return EnemyAt(j).pattern; }
float Stage::GetEnemyScale(int j) const { return EnemyAt(j).scale; }
int Stage::GetEnemyDelay(int j) const { return EnemyAt(j).delay; }
float Stage::GetEnemyLegX0(int j) const { return EnemyAt(j).legX[0]; }
float Stage::GetEnemyLegY0(int j) const { return EnemyAt(j).legY[0]; }
float Stage::GetEnemyLegX1(int j) const { return EnemyAt(j).legX[1]; }
float Stage::GetEnemyLegY1(int j) const { return EnemyAt(j).legY[1]; }
float Stage::GetEnemyLegX2(int j) const { return EnemyAt(j).legX[2]; }
float Stage::GetEnemyLegY2(int j) const { return EnemyAt(j).legY[2]; }
float Stage::GetEnemyLegX3(int j) const { return EnemyAt(j).legX[3]; }
float Stage::GetEnemyLegY3(int j) const { return EnemyAt(j).legY[3]; }
float Stage::GetEnemyLegX4(int j) const { return EnemyAt(j).legX[4]; }
float Stage::GetEnemyLegY4(int j) const { return EnemyAt(j).legY[4]; }
// Rows from this count up to kMaxEnemies can still be read through the getters; slots never stored
// hold zeros.
int Stage::GetEnemyCount() const { return enemyCount; }

// A result of 0 can mean a block of kind 0, an empty cell or a position outside the grid;
// GetBlockPresent separates the first case from the other two.
int Stage::GetBlockKind(int r, int c) const { return CellOf(blockKind, r, c); }
int Stage::GetBlockPresent(int r, int c) const { return CellOf(blockPresent, r, c); }
float Stage::GetBlockSpeed(int r, int c) const { return CellOf(blockSpeed, r, c); }
float Stage::GetBlockLegX0(int r, int c) const { return CellOf(blockLegX[0], r, c); }
float Stage::GetBlockLegY0(int r, int c) const { return CellOf(blockLegY[0], r, c); }
float Stage::GetBlockLegX1(int r, int c) const { return CellOf(blockLegX[1], r, c); }
float Stage::GetBlockLegY1(int r, int c) const { return CellOf(blockLegY[1], r, c); }
float Stage::GetBlockLegX2(int r, int c) const { return CellOf(blockLegX[2], r, c); }
float Stage::GetBlockLegY2(int r, int c) const { return CellOf(blockLegY[2], r, c); }
float Stage::GetBlockLegX3(int r, int c) const { return CellOf(blockLegX[3], r, c); }
float Stage::GetBlockLegY3(int r, int c) const { return CellOf(blockLegY[3], r, c); }
float Stage::GetBlockLegX4(int r, int c) const { return CellOf(blockLegX[4], r, c); }
float Stage::GetBlockLegY4(int r, int c) const { return CellOf(blockLegY[4], r, c); }

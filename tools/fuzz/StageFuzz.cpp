// Fuzz target for the stage-file reader. The first byte picks the file kind
// (bits 0-1) and the stage (bits 2-6); the rest are the file's bytes.
// The tables are read back, and for a block file the first block found is
// walked along its path and drawn.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "objects/Block.h"
#include "platform/deterministic/Deterministic.h"
#include "platform/PlatformMode.h"
#include "stage/MemoryBytes.h"
#include "stage/Stage.h"

namespace {

constexpr int kLastStage = 50;

int StageNumberFor(int selector) {
  // The large stages cost more per run, so they get fewer runs.
  switch ((selector >> 2) & 31) {
    case 30: return 45;
    case 31: return kLastStage;
    default: return 1 + ((selector >> 2) & 31);
  }
}

void ReadAs(Stage& stage, int kind, ByteSource& bytes) {
  switch (kind) {
    case 0: stage.ReadStartBytes(bytes); break;
    case 1: stage.ReadGoalBytes(bytes); break;
    case 2: stage.ReadEnemyBytes(bytes); break;
    default: stage.ReadBlockBytes(bytes); break;
  }
}

// A Stage that can take its grids from a spare and hand them back: each stage
// number keeps one spare set of grids, sized once and cleared only after a run
// that stored a block. Filling the big stages' grids afresh every run cost more
// than the reading itself.
struct RecycledStage : Stage {
  explicit RecycledStage(int stageNumber) : Stage(stageNumber) {}
  void SwapGrids(RecycledStage& other) {
    std::swap(rows, other.rows);
    std::swap(cols, other.cols);
    std::swap(blockKind, other.blockKind);
    std::swap(blockPresent, other.blockPresent);
    std::swap(blockSpeed, other.blockSpeed);
    std::swap(blockLegX, other.blockLegX);
    std::swap(blockLegY, other.blockLegY);
  }
  std::size_t Cells() const { return static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols); }
  // Every stored block marks its cell present, so no present cell means no cell was written.
  bool StoredABlock() const {
    if (Cells() == 0) return false;
    const int* present = &blockPresent.At(0, 0);
    return present[0] != 0 || std::memcmp(present, present + 1, (Cells() - 1) * sizeof(int)) != 0;
  }
  void ClearGrids() {
    ClearCells(blockKind);
    ClearCells(blockPresent);
    ClearCells(blockSpeed);
    for (auto& grid : blockLegX) ClearCells(grid);
    for (auto& grid : blockLegY) ClearCells(grid);
  }

 private:
  template <typename T>
  void ClearCells(Grid<T>& grid) {
    if (Cells() > 0) std::memset(&grid.At(0, 0), 0, Cells() * sizeof(T));  // all-zero bits are 0 and 0.0f
  }
};

// The spare grids of a stage number, sized on first use.
RecycledStage& SpareFor(int stageNumber) {
  static RecycledStage* spares[kLastStage + 1] = {};
  RecycledStage*& spare = spares[stageNumber];
  if (spare == nullptr) {
    spare = new RecycledStage(stageNumber);
    spare->SizeGrids();
  }
  return *spare;
}

volatile float sink;

void ReadBackTables(const Stage& stage) {
  float sum = 0;
  for (int i = 0; i < Stage::kMaxStarts; ++i) {
    sum += static_cast<float>(stage.GetStartKind(i) + stage.GetGoalLink(i));
  }
  for (int j = 0; j < stage.GetEnemyCount(); ++j) sum += stage.GetEnemyX(j) + stage.GetEnemyLegY4(j);
  sink = sum;
}

void WalkFirstBlock(const Stage& stage) {
  for (int r = 0; r < stage.GetRows(); ++r) {
    for (int c = 0; c < stage.GetCols(); ++c) {
      if (stage.GetBlockPresent(r, c) == 0) continue;
      int picture = 0;
      Block block;
      block.SetKind(stage.GetBlockKind(r, c));
      block.SetCol(c);
      block.SetRow(r);
      block.SetSpeed(stage.GetBlockSpeed(r, c));
      block.SetLegX0(stage.GetBlockLegX0(r, c));
      block.SetLegY0(stage.GetBlockLegY0(r, c));
      block.SetLegX1(stage.GetBlockLegX1(r, c));
      block.SetLegY1(stage.GetBlockLegY1(r, c));
      block.SetLegX2(stage.GetBlockLegX2(r, c));
      block.SetLegY2(stage.GetBlockLegY2(r, c));
      block.SetLegX3(stage.GetBlockLegX3(r, c));
      block.SetLegY3(stage.GetBlockLegY3(r, c));
      block.SetLegX4(stage.GetBlockLegX4(r, c));
      block.SetLegY4(stage.GetBlockLegY4(r, c));
      block.SetImage(&picture);
      block.PlaceOnGrid();
      for (int f = 0; f < 16; ++f) {
        block.Update();
        block.Draw();
      }
      return;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetPlatformMode(PlatformMode::Deterministic);
  det::Reset();
  det::SetRecording(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int stageNumber = StageNumberFor(data[0]);
  RecycledStage& spare = SpareFor(stageNumber);
  alignas(RecycledStage) static unsigned char room[sizeof(RecycledStage)];
  auto* stage = new (room) RecycledStage(stageNumber);
  stage->SwapGrids(spare);
  MemoryBytes bytes(data + 1, size - 1);
  const int kind = data[0] & 3;
  ReadAs(*stage, kind, bytes);
  ReadBackTables(*stage);
  // Only a block file writes the grids; with no block stored there is none to walk.
  if (kind == 3 && stage->StoredABlock()) {
    WalkFirstBlock(*stage);
    stage->ClearGrids();
  }
  stage->DrawMarkers();
  stage->SwapGrids(spare);
  stage->~RecycledStage();
  return 0;
}

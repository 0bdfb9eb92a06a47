#pragma once
// What the UFO can meet in one frame, read from the running game: the harmful
// visible balls (as they stand before the UFO moves) and the blocks filed in
// the grid (after this frame's block moves), with a bucket index so that a
// UFO position is tested against only the objects near it.

#include <cstdint>
#include <vector>

class Game;

struct Ball {
  float x = 0;  // top-left corner, as the hit test reads it
  float y = 0;
  int radius = 0;
};

struct FiledBlock {
  float x = 0;
  float y = 0;
  int size = 0;
  int row = 0;  // the cell the game files it under
  int col = 0;
};

class WorldFrame {
 public:
  // Balls that can hurt the UFO, read after a frame.
  void ReadBalls(const Game& game);
  // The blocks of the game's grid now.
  void ReadBlocks(const Game& game);

  // The UFO's own tests, with the same arithmetic as the game.
  bool HitsBall(float ux, float uy) const;
  bool HitsBlock(float ux, float uy) const;
  // Pixels between the UFO's square and the nearest block's (0 or less: touching),
  // looking one cell around; kBlockFar when no block is that near.
  static constexpr float kBlockFar = 30;
  float BlockGap(float ux, float uy) const;
  // Pixels between the UFO's hit circle and the nearest ball's (negative: overlap).
  double Clearance(float ux, float uy) const;
  // The same, looking only at balls within kNear pixels: kNear when none is nearer.
  static constexpr double kNear = 16;
  double NearClearance(float ux, float uy) const;

  const std::vector<Ball>& Balls() const { return balls; }
  const std::vector<FiledBlock>& Blocks() const { return blocks; }

 private:
  void IndexBalls();
  void IndexBlocks();
  bool HitsBlockNear(float ux, float uy, float probeX, float probeY) const;
  int Bucket(int bx, int by) const;
  // The balls listed for the bucket of a UFO position; false when outside the index.
  bool BucketOf(float ux, float uy, std::size_t& bucket) const;

  std::vector<Ball> balls;
  std::vector<FiledBlock> blocks;
  // Balls by bucket (each ball listed in every bucket its reach covers).
  int bucketCols = 0;
  int bucketRows = 0;
  std::vector<std::uint32_t> ballStart;
  std::vector<std::uint32_t> ballList;
  // Blocks by cell: index + 1 into `blocks`, 0 when empty (one block per cell).
  int rows = 0;
  int cols = 0;
  std::vector<std::int32_t> cellBlock;
  std::vector<std::size_t> filledCells;
};

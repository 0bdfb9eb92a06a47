// Moving blocks re-filed under the cell of their centre, and the pushable
// blocks of stage 48, through the real Game.
#include <string>
#include <vector>

#include "GameWorld.h"
#include "objects/Block.h"

namespace {

// Runs small stages through the real Game and compares where a block stands with the grid cell it
// is found under. A test writes its stage as text records, starts it, takes a pointer to one block
// by its starting cell and plays past the 70 frames of the start sequence. Position and grid are
// then read from the same object, so a move that leaves the grid behind shows up.
class GameBlocks : public GameWorld {
 protected:
  void Stage(int stage, const std::string& start, const std::vector<std::string>& blocks) {
    AllPictures();
    StageFile("start", stage, {start});
    StageFile("block", stage, blocks);
    Start(stage);
  }
};

// Row comes first here, while the block records and the start strings put the column first.
struct Cell {
  int row, col;
};

// The blocks move 2 pixels a frame over cells 30 pixels wide, the first starting at x = 60. Column
// 5 starts at 210: after 7 frames x is 224 and the centre 239, still inside; after 8 the centre is
// 241, past the border at 240. In the left-edge case 23 frames bring the centre to 29, more than a
// whole cell outside.
TEST_F(GameBlocks, MovingBlockIsFiledUnderItsCentreWhileThatCellIsFreeAndInside) {
  struct Case {
    const char* name;
    std::vector<std::string> blocks;  // the first one moves
    Cell from;
    int frames;
    float x;  // expected position after `frames` play frames
    Cell filed;
  } cases[] = {
      {"centre still in its cell", {BlockRecord(0, 5, 3, 2, {60, 0, -60, 0})}, {3, 5}, 7, 224, {3, 5}},
      {"centre crossed", {BlockRecord(0, 5, 3, 2, {60, 0, -60, 0})}, {3, 5}, 8, 226, {3, 6}},
      {"crossed two cells", {BlockRecord(0, 5, 3, 2, {60, 0, -60, 0})}, {3, 5}, 23, 256, {3, 7}},
      {"next cell taken",
       {BlockRecord(0, 5, 3, 2, {60, 0, -60, 0}), BlockRecord(1, 6, 3)}, {3, 5}, 8, 226, {3, 5}},
      {"leaves the right edge", {BlockRecord(0, 29, 3, 2, {90, 0, -90, 0})}, {3, 29}, 8, 946, {3, 29}},
      {"leaves the left edge", {BlockRecord(0, 0, 3, 2, {-90, 0, 90, 0})}, {3, 0}, 23, 14, {3, 0}},
      {"leaves the bottom edge", {BlockRecord(0, 4, 19, 2, {0, 90, 0, -90})}, {19, 4}, 23, 180, {19, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage(1, "5,10,1", c.blocks);
    const Block* moving = game->GetBlockAt(c.from.row, c.from.col);
    ASSERT_NE(moving, nullptr);
    Frames(70 + c.frames);
    EXPECT_EQ(moving->GetX(), c.x);  // one step per frame, never two
    EXPECT_EQ(game->GetBlockAt(c.filed.row, c.filed.col), moving);
    EXPECT_EQ(moving->GetRow(), c.filed.row);
    EXPECT_EQ(moving->GetCol(), c.filed.col);
    // A block filed under a new cell must be gone from the old one, or the grid would hold it
    // twice.
    if (c.filed.row != c.from.row || c.filed.col != c.from.col) {
      EXPECT_EQ(game->GetBlockAt(c.from.row, c.from.col), nullptr);
    }
  }
}

// No key is pressed: the UFO starts in the cell beside the block, and that is enough to set off
// the push within 20 play frames.
TEST_F(GameBlocks, PushableBlockMovesOnlyWhenItsWayIsFree) {
  struct Case {
    const char* name;
    std::string start;                // the UFO's cell (column, row)
    std::vector<std::string> blocks;  // the first one is pushed
    Cell pushed;
    int dx, dy;  // direction it should move in, 0 when it stays
  } cases[] = {
      {"free to the right", "5,5,1", {BlockRecord(8, 6, 5)}, {5, 6}, 1, 0},
      {"neighbour on the right", "5,5,1", {BlockRecord(8, 6, 5), BlockRecord(0, 7, 5)}, {5, 6}, 0, 0},
      {"last column", "58,5,1", {BlockRecord(8, 59, 5)}, {5, 59}, 0, 0},
      {"along the top row: the row above is off the grid", "5,0,1", {BlockRecord(8, 6, 0)}, {0, 6}, 0, 0},
      {"along the left column: the column left of it is off the grid", "0,5,1", {BlockRecord(8, 0, 6)}, {6, 0}, 0, 0},
      {"one row below the top", "5,1,1", {BlockRecord(8, 6, 1)}, {1, 6}, 1, 0},
      {"free below", "5,5,1", {BlockRecord(8, 5, 6)}, {6, 5}, 0, 1},
      {"neighbour below", "5,5,1", {BlockRecord(8, 5, 6), BlockRecord(8, 5, 7)}, {6, 5}, 0, 0},
      {"bottom row", "5,38,1", {BlockRecord(8, 5, 39)}, {39, 5}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage(48, c.start, c.blocks);
    const Block* block = game->GetBlockAt(c.pushed.row, c.pushed.col);
    ASSERT_NE(block, nullptr);
    const float homeX = block->GetX();
    const float homeY = block->GetY();
    Frames(70 + 20);
    // This catches a move right or down that is not due; the exact checks below also catch one the
    // other way.
    EXPECT_EQ(block->GetX() > homeX, c.dx > 0);
    EXPECT_EQ(block->GetY() > homeY, c.dy > 0);
    if (c.dx == 0) {
      EXPECT_EQ(block->GetX(), homeX);
    }
    if (c.dy == 0) {
      EXPECT_EQ(block->GetY(), homeY);
    }
    EXPECT_EQ(block->GetSpeed(), 0.0f);  // a push lasts one step
  }
}

}  // namespace

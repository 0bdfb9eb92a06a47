// Moving blocks re-filed under the cell of their centre, and the pushable
// blocks of stage 48.
#include "enemies/Enemy.h"
#include "game/Game.h"
#include "objects/Block.h"
#include "objects/Player.h"
#include "stage/Geometry.h"

namespace {

constexpr int kPushableKind = 8;

// The cell index of a centre coordinate, cut toward zero; false when the
// centre lies outside the grid's `count` cells.
bool CellOf(double centre, double origin, int count, int* index) {
  const double cell = (centre - origin) / geo::kCell;
  if (!(cell > -1.0 && cell < count)) return false;
  *index = static_cast<int>(cell);
  return true;
}

}  // namespace

int Game::MoveBlockCell(int row, int col) {
  Block* block = CellAt(row, col);
  if (block == nullptr) return 0;
  block->Update();
  if (block->GetKind() == kPushableKind) {
    block->SetLegX0(0);
    block->SetLegY0(0);
    block->SetSpeed(0);
  }
  int newRow = row;
  int newCol = col;
  const double half = geo::kCell / 2.0;
  const bool inside = CellOf(block->GetX() + half, geo::kFieldLeft, cols, &newCol) &&
                      CellOf(block->GetY() + half, geo::kFieldTop, rows, &newRow);
  if (newRow == row && newCol == col) return 0;
  // A block whose centre left the grid, or whose new cell is taken, stays
  // filed where it was: the grid holds one block per cell.
  if (!inside || CellAt(newRow, newCol) != nullptr) return 0;
  FileBlock(newRow, newCol, block);
  movedMark[newRow][newCol] = 1;
  FileBlock(row, col, nullptr);
  TellBlock(nullptr, row, col);
  block->SetImage(BlockImageFor(block->GetKind()));
  block->SetCol(newCol);
  block->SetRow(newRow);
  TellBlock(block, newRow, newCol);
  return 0;
}

int Game::PushBlock(int row, int col) {
  Block* block = CellAt(row, col);
  if (block == nullptr || player == nullptr) return 0;
  const float bx = block->GetX();
  const float by = block->GetY();
  const float px = player->GetX();
  const float py = player->GetY();
  // A neighbour is free when its cell is empty or its block passes the test;
  // one outside the grid is never free, so a push never leads off the grid.
  auto isFree = [&](int r, int c, auto test) {
    if (!InGrid(r, c)) return false;
    Block* b = blocks[r][c];
    return b == nullptr || test(b);
  };

  if (by - 15 < py && py < by + 15) {
    if (bx >= px) {
      const bool free =
          isFree(row, col + 1, [&](Block* b) { return bx + 30 < b->GetX(); }) &&
          isFree(row - 1, col + 1,
                 [&](Block* b) { return b->GetY() <= by - 30 || bx + 30 < b->GetX(); }) &&
          isFree(row + 1, col + 1,
                 [&](Block* b) { return b->GetY() >= by + 30 || bx + 30 < b->GetX(); });
      if (free) {
        block->SetLegX0(30);
        block->SetSpeed(2);
      }
    } else {
      const bool free =
          isFree(row, col - 1, [&](Block* b) { return b->GetX() < bx - 30; }) &&
          isFree(row - 1, col - 1,
                 [&](Block* b) { return b->GetY() <= by - 30 || b->GetX() < bx - 30; }) &&
          isFree(row + 1, col - 1,
                 [&](Block* b) { return b->GetY() >= by + 30 || b->GetX() < bx - 30; });
      if (free) {
        block->SetLegX0(-30);
        block->SetSpeed(2);
      }
    }
  }
  if (bx - 15 < px && px < bx + 15) {
    if (by >= py) {
      const bool free =
          isFree(row + 1, col, [&](Block* b) { return by + 30 < b->GetY(); }) &&
          isFree(row + 1, col + 1,
                 [&](Block* b) { return b->GetX() >= bx + 30 || by + 30 < b->GetY(); }) &&
          isFree(row + 1, col - 1,
                 [&](Block* b) { return b->GetX() <= bx - 30 || by + 30 < b->GetY(); });
      if (free) {
        block->SetLegY0(30);
        block->SetSpeed(2);
      }
    } else {
      const bool free =
          isFree(row - 1, col, [&](Block* b) { return b->GetY() < by - 30; }) &&
          isFree(row - 1, col + 1,
                 [&](Block* b) { return b->GetX() >= bx + 30 || b->GetY() < by - 30; }) &&
          isFree(row - 1, col - 1,
                 [&](Block* b) { return b->GetX() <= bx - 30 || b->GetY() < by - 30; });
      if (free) {
        block->SetLegY0(-30);
        block->SetSpeed(2);
      }
    }
  }
  return 0;
}

/*
 * Reduces the running program's state to a checksum, or writes it out as trace text. DigestState
 * and WriteTraceFrame walk enemies and moving blocks through the same two helpers, so both cover
 * the same objects in the same order. That order, and the order of the Add calls, is part of the
 * checksum: changing either breaks the checks stored in replays.
 */
#include "replay/StateDigest.h"

#include <cstring>

#include "enemies/Enemy.h"
#include "game/Game.h"
#include "menus/Menu.h"
#include "objects/Block.h"
#include "objects/Player.h"

namespace {

class Fnv {
 public:
  void Add(std::uint32_t word) {
    for (int i = 0; i < 4; ++i) {
      sum ^= (word >> (8 * i)) & 0xFFu;
      sum *= 16777619u;
    }
  }
  // Also takes the bool values, since a bool promotes to int: true goes in as 1, false as 0.
  void Add(int value) { Add(static_cast<std::uint32_t>(value)); }
  void Add(float value) {
    std::uint32_t bits = 0;
    // Copies the float's bits rather than converting its value, so the smallest difference in a
    // position changes the sum; even 0.0 and -0.0 differ.
    std::memcpy(&bits, &value, sizeof bits);
    Add(bits);
  }
  std::uint32_t sum = 2166136261u;
};

// Visits blocks row by row and passes over those with no speed, so a still block's position never
// enters the sum or the trace.
template <typename Visit>
void ForEachMovingBlock(const Game& game, Visit visit) {
  for (int row = 0; row < game.GetRows(); ++row) {
    for (int col = 0; col < game.GetCols(); ++col) {
      const Block* block = game.GetBlockAt(row, col);
      if (block != nullptr && block->GetSpeed() > 0) visit(*block);
    }
  }
}

template <typename Visit>
void ForEachEnemy(const Game& game, Visit visit) {
  for (int i = 0; i < Game::kMaxEnemies; ++i) {
    const Enemy* enemy = game.GetEnemy(i);
    if (enemy != nullptr) visit(i, *enemy);
  }
}

void DigestGame(Fnv& fnv, const Game& game) {
  fnv.Add(game.GetStageNumber());
  fnv.Add(game.GetResult());
  fnv.Add(game.GetRemaining());
  if (const Player* player = game.GetPlayer()) {
    fnv.Add(player->GetX());
    fnv.Add(player->GetY());
  }
  ForEachEnemy(game, [&](int index, const Enemy& enemy) {
    // The slot index goes in too, so the same enemy in another slot gives another sum.
    fnv.Add(index);
    fnv.Add(enemy.GetX());
    fnv.Add(enemy.GetY());
    fnv.Add(enemy.IsVisible());
    fnv.Add(enemy.IsDimmed());
    fnv.Add(enemy.GetSize());
  });
  ForEachMovingBlock(game, [&](const Block& block) {
    fnv.Add(block.GetX());
    fnv.Add(block.GetY());
  });
}

}  // namespace

std::uint32_t DigestState(const LoopState& state) {
  Fnv fnv;
  fnv.Add(state.scene);
  fnv.Add(state.kind);
  // A missing menu or game adds nothing, not even a marker.
  if (const Menu* menu = state.menu) fnv.Add(menu->GetCursor());
  if (const Game* game = state.game) DigestGame(fnv, *game);
  return fnv.sum;
}

// Writes one line for the frame, then one for each enemy and moving block, each starting with the
// frame number. Positions are printed at the stream's precision, so two states with different
// checksums can still read the same here.
void WriteTraceFrame(std::ostream& out, int frame, const LoopState& state) {
  out << frame << " scene " << state.scene << " kind " << state.kind;
  if (const Menu* menu = state.menu) out << " cursor " << menu->GetCursor();
  const Game* game = state.game;
  if (game == nullptr) {
    out << '\n';
    return;
  }
  out << " stage " << game->GetStageNumber() << " field " << game->GetCols() << ' ' << game->GetRows();
  if (const Player* player = game->GetPlayer()) {
    out << " ufo " << player->GetX() << ' ' << player->GetY();
  }
  out << " result " << game->GetResult() << " remaining " << game->GetRemaining() << '\n';
  ForEachEnemy(*game, [&](int index, const Enemy& enemy) {
    // Dividing by 20.0 keeps the fraction: a size of 30 is written as 1.5.
    out << frame << " enemy " << index << ' ' << enemy.GetX() << ' ' << enemy.GetY() << ' '
        << enemy.IsVisible() << ' ' << enemy.IsDimmed() << ' ' << enemy.GetSize() / 20.0 << '\n';
  });
  ForEachMovingBlock(*game, [&](const Block& block) {
    out << frame << " block " << block.GetX() << ' ' << block.GetY() << '\n';
  });
}

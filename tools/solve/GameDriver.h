#pragma once
// The real program started straight at a stage in the deterministic mode, in a
// scratch folder, stepped one frame at a time with chosen input. As a ghost the
// UFO feels nothing (no enemy or block can hit it), so the world can be
// recorded along a route without misses bending it.

#include <cstdint>
#include <memory>
#include <string>

class Appli;
class Game;
class Player;
class RunFolder;

class GameDriver {
 public:
  GameDriver(const std::string& dataDir, int stage, std::uint32_t seed, bool ghost);
  ~GameDriver();
  GameDriver(const GameDriver&) = delete;
  GameDriver& operator=(const GameDriver&) = delete;

  bool Ok() const { return ok; }
  // One frame with this input (ReplayKey bits); false once the program ended.
  bool Step(std::uint8_t input);
  // Puts the ghost at a position before the next frame (a ghost only).
  void Place(float x, float y);
  int Frame() const { return frame; }

  Game* GetGame() const;
  Player* GetPlayer() const;

 private:
  void Unfeel();

  std::unique_ptr<RunFolder> scratch;
  std::unique_ptr<Appli> appli;
  bool ghost = false;
  bool unfelt = false;
  bool ok = false;
  int frame = 0;
};

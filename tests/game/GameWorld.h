#pragma once
// A throw-away working folder with small data files, the deterministic
// platform, a Key and a Game set up the way the application does it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Key.h"
#include "support/ScratchTest.h"
#include "game/Game.h"

class GameWorld : public ScratchTest {
 protected:
  GameWorld();
  void SetUp() override;
  void TearDown() override;

  // ---- files in the working folder
  static void WriteText(const std::string& path, const std::string& text);
  static void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);
  static std::vector<unsigned char> ReadBytes(const std::string& path);
  // A picture header the platform reads the size from.
  static void FakePicture(const std::string& path, int width, int height);
  // Every picture and sound the play screen loads, with the right sizes.
  static void AllPictures();
  static void Sound(const std::string& path);
  // Time limits of stages 1.. in seconds.
  static void TimeLimits(const std::vector<int>& seconds);
  // Stage files; each record is one line of comma-separated fields.
  static void StageFile(const std::string& kind, int stage, const std::vector<std::string>& records);
  // One block-file record: kind, column, row, speed and up to five legs.
  static std::string BlockRecord(int kind, int col, int row, int speed = 0,
                                 const std::vector<int>& legs = {});
  // 50 little-endian ints.
  static void SaveSlot(int slot, const std::vector<int>& flags);

  // ---- the game, built as the application builds it
  Game& Start(int stage, int music = 0, int effects = 0, std::vector<int> songs = {});
  // One frame: set the keys, read them, Update (or Pause), Draw, advance the clock.
  void Frame(const std::vector<int>& keysDown = {}, int ms = 16);
  int PauseFrame(const std::vector<int>& keysDown = {}, int ms = 16);
  void Frames(int count, const std::vector<int>& keysDown = {}, int ms = 16);
  // Runs the start sequence and the UFO's 30-frame wait.
  void PlayIn();

  Key key;
  std::unique_ptr<Game> game;
  int stageNameImages[50] = {};
  int songNameImages[50] = {};
  int cursorSound = -1;
  int decideSound = -1;

 private:
};

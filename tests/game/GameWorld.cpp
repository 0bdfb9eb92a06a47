/*
 * Builds a small world on disk and runs a real Game in it, one frame at a time. The file helpers
 * write stage, picture, sound and save files under relative paths, so they land in the test's
 * working folder and have to be there before Start loads the stage. Start wires the Game to the
 * fixture's Key, image arrays and sounds, and the frame helpers then feed it keys through the
 * deterministic platform. They use the Game without a check, so Start has to come first.
 */
#include "GameWorld.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/deterministic/Deterministic.h"
#include "platform/Platform.h"
#include "platform/PlatformMode.h"

namespace fs = std::filesystem;

GameWorld::GameWorld() : ScratchTest(7) {}

void GameWorld::SetUp() {
  ScratchTest::SetUp();
  key.Initialize();
  for (int i = 0; i < 50; ++i) stageNameImages[i] = songNameImages[i] = -1;
  TimeLimits({});  // no clocks unless a test sets them
}

void GameWorld::TearDown() {
  // The Game goes before the base teardown, while the set-up it was started in is still there.
  game.reset();
  ScratchTest::TearDown();
}

void GameWorld::WriteText(const std::string& path, const std::string& text) { WriteFile(path, text); }

void GameWorld::WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that can't be opened gives an empty vector, the same as an empty file, so a test can't
// tell the two apart by this result.
std::vector<unsigned char> GameWorld::ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void GameWorld::FakePicture(const std::string& path, int width, int height) {
  WritePictureHeader(path, width, height);
}

void GameWorld::AllPictures() {
  const struct {
    const char* path;
    int width, height;
  } pictures[] = {
      {"data/ボール/UFO.png", 16, 16},          {"data/背景/star1.png", 8, 8},
      {"data/背景/star2.png", 8, 8},            {"data/背景/star3.png", 60, 40},
      {"data/ボール/enemy.png", 60, 60},        {"data/ブロック/block.jpg", 90, 90},
      {"data/背景/background2.png", 900, 600},  {"data/背景/background1.jpg", 1024, 768},
      {"data/背景/stage.png", 200, 80},         {"data/背景/数字1.png", 590, 79},
      {"data/メッセージ/中断.png", 380, 200},   {"data/メッセージ/ハイライト.png", 241, 132},
      {"data/メッセージ/カーソル.png", 30, 30}, {"data/背景/音符.png", 20, 20},
      {"data/背景/時計2.png", 50, 50},          {"data/背景/数字2.png", 540, 76},
      {"data/背景/小数点.png", 10, 10},         {"data/キャラ/スタート/1.png", 40, 40},
      {"data/キャラ/スタート/2.png", 40, 40},   {"data/キャラ/スタート/3.png", 40, 40},
      {"data/キャラ/クリア/1.png", 40, 40},     {"data/キャラ/クリア/2.png", 40, 40},
      {"data/キャラ/クリア/3.png", 40, 40},     {"data/キャラ/クリア/4.png", 40, 40},
      {"data/キャラ/クリア/5.png", 40, 40},     {"data/キャラ/スタート/flash.png", 40, 40},
      {"data/背景/teststage.png", 1024, 768},   {"data/背景/マスク.png", 120, 120},
      {"data/背景/マスク2.png", 120, 120},      {"data/背景/マスク3.png", 120, 120},
      {"data/背景/ブラックホール.png", 50, 50}, {"data/背景/ホワイトホール.png", 50, 50},
      {"data/ボール/UFO2.png", 20, 20},         {"data/ボール/enemy_big.png", 60, 60},
      {"data/ボール/enemy10.png", 20, 20},       {"data/メッセージ/クリア.png", 460, 84},
      {"data/メッセージ/次へ.png", 300, 38},     {"data/メッセージ/エンディングへ.png", 300, 38},
      {"data/エフェクト/爆発.png", 384, 64},     {"data/エフェクト/帰還.png", 48, 48},
      {"data/メッセージ/タイムアップ.png", 460, 84}, {"data/メッセージ/ヒント枠.png", 560, 44},
      {"data/操作/文字.png", 247, 120},         {"data/操作/ボタン.png", 312, 104},
      {"data/背景/数字2赤.png", 540, 76},
  };
  for (const auto& p : pictures) FakePicture(p.path, p.width, p.height);
  Sound("data/効果音/out.mp3");
}

void GameWorld::Sound(const std::string& path) { WriteText(path, "sound"); }

// Line n holds the limit of stage n, so limiting stage 3 means giving values for 1 and 2 as well.
// An empty list still writes the file, with no lines in it.
void GameWorld::TimeLimits(const std::vector<int>& seconds) {
  std::string text;
  for (int s : seconds) text += std::to_string(s) + "\n";
  WriteText("data/ステージ情報/time.csv", text);
}

void GameWorld::StageFile(const std::string& kind, int stage,
                          const std::vector<std::string>& records) {
  // Records start on the second line, below a header. With no records the file still exists and
  // holds the header alone.
  std::string text = "header\n";
  for (const std::string& record : records) text += record + "\n";
  WriteText("data/ステージ情報/" + kind + "/stage" + std::to_string(stage) + ".csv", text);
}

std::string GameWorld::BlockRecord(int kind, int col, int row, int speed,
                                   const std::vector<int>& legs) {
  std::string text = std::to_string(kind) + "," + std::to_string(col) + "," + std::to_string(row) +
                     "," + std::to_string(speed);
  // Always ten leg numbers, two for each of the five legs: missing ones become 0 and those past
  // the tenth are dropped. Legs {4,5} give "4,5,0,0,0,0,0,0,0,0" after the first four fields.
  for (size_t i = 0; i < 10; ++i) text += "," + std::to_string(i < legs.size() ? legs[i] : 0);
  return text;
}

void GameWorld::SaveSlot(int slot, const std::vector<int>& flags) {
  std::vector<unsigned char> bytes;
  // Lowest byte first, whatever the host's byte order: 258 becomes 2, 1, 0, 0. The cast to
  // unsigned comes before the shift, so a negative flag keeps its bit pattern. The number of flags
  // isn't checked; the caller passes all 50.
  for (int flag : flags)
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<unsigned char>(static_cast<unsigned>(flag) >> (8 * k)));
  WriteBytes("save" + std::to_string(slot + 1) + ".dat", bytes);
}

Game& GameWorld::Start(int stage, int music, int effects, std::vector<int> songs) {
  // The new Game is constructed before the assignment destroys an earlier one, so both exist for a
  // moment. A test that counts live handles resets the old one first.
  game = std::make_unique<Game>(stage);
  game->SetKey(&key);
  game->LoadResources();
  game->StartStage();
  game->SetSaveSlot(0);
  for (int i = 0; i < 50; ++i) {
    // Entries beyond the given songs fall back to their index plus one: with songs {7}, entry 0
    // gets 7 and entry 1 gets 2.
    game->SetSongNumber(i, i < static_cast<int>(songs.size()) ? songs[i] : i + 1);
    game->SetDifficulty(i, 1);
    game->SetStageNameImage(stageNameImages, i);
    game->SetSongNameImage(songNameImages, i);
  }
  game->SetSounds(&cursorSound, &decideSound);
  const int settings[5] = {0, 1, music, effects, 0};
  for (int j = 0; j < 5; ++j) game->SetSetting(settings[j], j);
  return *game;
}

namespace {
void PressOnly(const std::vector<int>& keysDown) {
  // Keys don't carry over between frames; one that is to stay down must be listed in every call.
  det::ReleaseAllKeys();
  for (int code : keysDown) det::SetKey(code, true);
}
}  // namespace

// The order matters: keys are set before Key reads them, and Key is read before Update, so a press
// counts in the same frame. The clock moves last, so ms is the time that passes before the next
// frame.
void GameWorld::Frame(const std::vector<int>& keysDown, int ms) {
  PressOnly(keysDown);
  key.UpdateKeyboard();
  key.UpdatePad();
  game->Update();
  game->Draw(0);
  det::AdvanceClock(ms);
}

// Runs Pause in place of Update and hands back its result, so the test decides when to return to
// Frame.
int GameWorld::PauseFrame(const std::vector<int>& keysDown, int ms) {
  PressOnly(keysDown);
  key.UpdateKeyboard();
  key.UpdatePad();
  const int result = game->Pause();
  game->Draw(1);
  det::AdvanceClock(ms);
  return result;
}

void GameWorld::Frames(int count, const std::vector<int>& keysDown, int ms) {
  for (int i = 0; i < count; ++i) Frame(keysDown, ms);
}

// 99 frames with no key held, which moves the clock on by 99 * 16 = 1584 ms.
void GameWorld::PlayIn() { Frames(70 + 29); }

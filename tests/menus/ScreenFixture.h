/*
 * Gives the tests three kinds of help: writers that put placeholder files and saves under relative
 * paths, a step that turns a list of key codes into one frame of Key state, and queries over the
 * calls the platform has recorded. A test lays out its files before the code under test loads
 * them, then calls Frame ahead of each update and asks the queries what was drawn, played or
 * printed. The queries share one record of calls, so a count covers earlier frames too unless the
 * record was cleared.
 */
#pragma once
// Shared by the menu and staff-roll tests: the deterministic platform in a
// fresh working folder, with placeholder pictures and sounds under data/ and
// a Key driven frame by frame.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Key.h"
#include "platform/deterministic/Deterministic.h"
#include "platform/Platform.h"
#include "platform/PlatformMode.h"
#include "support/ScratchTest.h"

class ScreenFixture : public ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    key.Initialize();
  }

  // Placeholder files: pictures are read for their size only.
  static void WritePicture(const std::string& path, int width = 2048, int height = 2048) {
    WritePictureHeader(path, width, height);
  }

  static void WriteSound(const std::string& path) {
    // An ofstream doesn't create folders, so without this step the write would fail silently.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << "sound";
  }

  // Writes each value as four bytes, lowest first, whatever the host's own byte order: 258 becomes
  // 02 01 00 00. The cast to unsigned lets negative values be shifted bit by bit, so -1 becomes
  // four FF bytes.
  static void WriteInts(const std::string& path, const std::vector<int>& values) {
    std::ofstream out(path, std::ios::binary);
    for (int v : values) {
      const auto bits = static_cast<std::uint32_t>(v);
      const char bytes[4] = {char(bits), char(bits >> 8), char(bits >> 16), char(bits >> 24)};
      out.write(bytes, 4);
    }
  }

  // Reverses WriteInts. A file that can't be opened gives an empty vector, and one to three stray
  // bytes at the end are dropped because that read fails.
  static std::vector<int> ReadInts(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<int> values;
    unsigned char b[4];
    while (in.read(reinterpret_cast<char*>(b), 4)) {
      // The top byte is widened to unsigned before the shift, since 128 or more shifted by 24
      // doesn't fit a signed int.
      values.push_back(static_cast<int>(
          static_cast<std::int32_t>(b[0] | b[1] << 8 | b[2] << 16 | std::uint32_t(b[3]) << 24)));
    }
    return values;
  }

  // Save slot 0..4 with the first `count` stages cleared (and `extra` entries set).
  static void WriteSave(int slot, int count, std::vector<std::pair<int, int>> extra = {}) {
    // The indexing below is unchecked, so count may be at most 50 and extra indices must lie in
    // 0..49.
    std::vector<int> flags(50, 0);
    for (int i = 0; i < count; i++) flags[i] = 1;
    // Extras come last and so can overwrite a cleared stage: count 3 with {1, 0} leaves entries 0
    // and 2 set.
    for (auto [index, value] : extra) flags[index] = value;
    WriteInts("save" + std::to_string(slot + 1) + ".dat", flags);
  }

  static void LayOutData() {
    for (const char* p : {"data/タイトル/title.jpg",
                          "data/タイトル/項目2.png",
                          "data/タイトル/star.png",
                          "data/ロード/ロード.jpg",
                          "data/ロード/数字.png",
                          "data/ロード/star2.png",
                          "data/ロード/顔.png",
                          "data/ロード/でーた.png",
                          "data/設定/設定.jpg",
                          "data/設定/光.png",
                          "data/設定/決定.png",
                          "data/設定/キャンセル.png",
                          "data/ステージ選択/ステージ選択.jpg",
                          "data/ステージ選択/クリア印.png",
                          "data/ステージ選択/難易度.png",
                          "data/ステージ選択/数字.png",
                          "data/ステージ選択/のーいめーじ.png",
                          "data/ステージ選択/三角.png",
                          "data/ステージ選択/ステージハイライト.png",
                          "data/ステージ選択/数字ハイライト.png",
                          "data/操作/文字.png",
                          "data/操作/ボタン.png",
                          "data/スタッフロール/スタッフロール1.jpg",
                          "data/スタッフロール/タイトル.png",
                          "data/スタッフロール/サークル.png",
                          "data/スタッフロール/スタッフ.png",
                          "data/スタッフロール/めざしてね.png",
                          "data/スタッフロール/おめでとう.png",
                          "data/スタッフロール/END.png",
                          "data/スタッフロール/額縁.png",
                          "data/スタッフロール/メモリー.png",
                          "data/スタッフロール/数字.png",
                          "data/スタッフロール/enter.png"}) {
      WritePicture(p);
    }
    for (int n = 1; n <= 50; n++) {
      WritePicture("data/スクリーンショット/通常/" + std::to_string(n) + ".jpg", 200, 150);
      WritePicture("data/スクリーンショット/拡大/" + std::to_string(n) + ".jpg", 400, 300);
    }
    for (const char* p : {"data/効果音/botan.mp3", "data/効果音/botan2.mp3", "data/曲/ed.ogg"}) WriteSound(p);
  }

  // One frame of input: exactly these keys are down.
  void Frame(const std::vector<int>& down = {}) {
    // Keys of the previous frame would otherwise stay down. Naming a code in two successive calls
    // holds it, and an empty call between them lets it go.
    det::ReleaseAllKeys();
    for (int code : down) det::SetKey(code, true);
    key.UpdateKeyboard();
    key.UpdatePad();
  }

  // Draw calls of the pictures cut from or loaded as `file` (matched by its end).
  static std::vector<det::Call> DrawsOf(const std::string& name, const std::string& fileEnd) {
    std::vector<det::Call> found;
    for (const det::Call& call : det::Calls()) {
      // The size test must come first, because the unsigned subtraction would wrap for a shorter
      // name. An ending such as 数字.png fits pictures in three folders, so add the folder to tell
      // them apart.
      if (call.name == name && call.file.size() >= fileEnd.size() &&
          call.file.compare(call.file.size() - fileEnd.size(), fileEnd.size(), fileEnd) == 0) {
        found.push_back(call);
      }
    }
    return found;
  }

  static int PlaysOf(int handle) {
    int plays = 0;
    for (const det::Call& call : det::CallsNamed("PlaySoundMem")) plays += call.args.at(0) == handle ? 1 : 0;
    return plays;
  }

  static bool Printed(const std::string& text) {
    for (const det::Call& call : det::CallsNamed("printfDx")) {
      if (call.text == text) return true;
    }
    return false;
  }

  Key key;
};

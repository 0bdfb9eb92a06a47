#pragma once
// Runs a test in a fresh temporary working folder with the deterministic
// platform, and offers the small file helpers tests lay out their data with.
// Every test's temporary folder is a TempFolder, here or in the tools' tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/deterministic/Deterministic.h"
#include "platform/Platform.h"
#include "platform/PlatformMode.h"
#include "platform/files/TempFolder.h"

class ScratchTest : public ::testing::Test {
 protected:
  // `startPlatform` false leaves DxLib_Init to the code under test.
  explicit ScratchTest(std::uint32_t seed = 1, bool startPlatform = true)
      : seed(seed), startPlatform(startPlatform) {}

  void SetUp() override {
    previous = std::filesystem::current_path();
    scratch = std::make_unique<TempFolder>("lumivane-test");
    ASSERT_TRUE(scratch->Ok());
    folder = scratch->Path();
    ASSERT_TRUE(scratch->Enter());
    SetPlatformMode(PlatformMode::Deterministic);
    det::Reset(seed);
    if (startPlatform) {
      ASSERT_EQ(DxLib_Init(), 0);
    }
  }

  void TearDown() override {
    DxLib_End();
    det::Reset();
    scratch.reset();  // back in `previous`, the folder removed
  }

  // Writes `bytes` to `path`, making its folders.
  static void WriteFile(const std::string& path, const std::string& bytes) {
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Just a PNG header: the deterministic platform reads only a picture's size.
  static void WritePictureHeader(const std::string& path, int width, int height) {
    std::string head = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1A', '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (int value : {width, height}) {
      for (int shift = 24; shift >= 0; shift -= 8) head.push_back(static_cast<char>(value >> shift));
    }
    WriteFile(path, head);
  }

  std::filesystem::path previous;
  std::filesystem::path folder;

 private:
  std::unique_ptr<TempFolder> scratch;
  std::uint32_t seed;
  bool startPlatform;
};

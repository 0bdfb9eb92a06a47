#pragma once
// Runs a test inside a fresh temporary folder, with the deterministic platform started.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Deterministic.h"
#include "platform/Platform.h"
#include "platform/PlatformMode.h"

class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = std::filesystem::current_path();
    char pattern[] = "/tmp/platform-test-XXXXXX";
    folder = mkdtemp(pattern);
    std::filesystem::current_path(folder);
    SetPlatformMode(PlatformMode::Deterministic);
    det::Reset(7);
    ASSERT_EQ(DxLib_Init(), 0);
  }
  void TearDown() override {
    DxLib_End();
    det::Reset();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
  }
  static void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::filesystem::path previous;
  std::filesystem::path folder;
};

#pragma once
// Runs a test in a fresh temporary folder with the deterministic platform started.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Deterministic.h"
#include "platform/Platform.h"
#include "platform/PlatformMode.h"

class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = std::filesystem::current_path();
    char pattern[] = "/tmp/app-test-XXXXXX";
    folder = mkdtemp(pattern);
    std::filesystem::current_path(folder);
    SetPlatformMode(PlatformMode::Deterministic);
    det::Reset(11);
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

  std::filesystem::path previous;
  std::filesystem::path folder;
};

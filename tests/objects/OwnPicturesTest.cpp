// The UFO and the enemies load one picture each of their own (the puff and the
// smoke); destroying them must give it back, or every stage leaks a handle.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "enemies/Enemy.h"
#include "objects/Player.h"
#include "platform/Deterministic.h"
#include "platform/Platform.h"
#include "platform/PlatformMode.h"

namespace {

class OwnPictures : public testing::Test {
 protected:
  void SetUp() override {
    SetPlatformMode(PlatformMode::Deterministic);
    det::Reset(1);
    ASSERT_EQ(DxLib_Init(), 0);
    previous = std::filesystem::current_path();
    char name[] = "/tmp/lumivane_own_pictures_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder = name;
    std::filesystem::current_path(folder);
    std::filesystem::create_directories("data/エフェクト");
    ASSERT_EQ(det::WriteTestPicture("data/エフェクト/光1.png", 16, 16), 0);
    ASSERT_EQ(det::WriteTestPicture("data/エフェクト/煙1.png", 16, 16), 0);
  }
  void TearDown() override {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    DxLib_End();
  }
  std::filesystem::path previous;
  std::filesystem::path folder;
};

TEST_F(OwnPictures, PlayerAndEnemyReleaseWhatTheyLoaded) {
  const int before = det::LiveGraphCount();
  for (int round = 0; round < 3; ++round) {
    Player* player = new Player(46);
    player->LoadEffectImage();
    player->LoadEffectImage();  // loading again replaces, never piles up
    Enemy* enemy = new Enemy(46);
    enemy->LoadSmokeImage();
    enemy->LoadSmokeImage();
    EXPECT_EQ(det::LiveGraphCount(), before + 2);
    delete player;
    delete enemy;
  }
  EXPECT_EQ(det::LiveGraphCount(), before);
}

}  // namespace

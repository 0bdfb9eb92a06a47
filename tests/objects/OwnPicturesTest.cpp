// The UFO and the enemies load one picture each of their own (the puff and the
// smoke); destroying them must give it back, or every stage leaks a handle.
#include "enemies/Enemy.h"
#include "objects/Player.h"
#include "support/ScratchTest.h"

namespace {

class OwnPictures : public ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    std::filesystem::create_directories("data/エフェクト");
    ASSERT_EQ(det::WriteTestPicture("data/エフェクト/光1.png", 16, 16), 0);
    ASSERT_EQ(det::WriteTestPicture("data/エフェクト/煙1.png", 16, 16), 0);
  }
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

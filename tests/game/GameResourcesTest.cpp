// Pictures and sounds the Game loads are released with the stage and the game.
#include <string>
#include <vector>

#include "GameWorld.h"
#include "platform/deterministic/Deterministic.h"
#include "platform/Platform.h"

namespace {

class GameResources : public GameWorld {
 protected:
  void Layout(int stage) {
    AllPictures();
    Sound("data/曲/bgm" + std::to_string(stage) + ".ogg");
    Sound("data/曲/bgm" + std::to_string(stage + 1) + ".ogg");
    StageFile("start", stage, std::vector<std::string>(9, "5,5,1"));
    StageFile("goal", stage, {"7,5,0"});
  }
};

TEST_F(GameResources, EveryHandleGoesWithTheGame) {
  for (int stage : {0, 1, 46, 47, 49, 50}) {
    SCOPED_TRACE(stage);
    Layout(stage);
    ASSERT_EQ(det::LiveGraphCount(), 0);
    Start(stage);
    Frames(80, {KEY_INPUT_LEFT});
    EXPECT_GT(det::LiveGraphCount(), 0);
    game.reset();
    EXPECT_EQ(det::LiveGraphCount(), 0);
    EXPECT_EQ(det::LiveSoundCount(), 0);
  }
}

TEST_F(GameResources, NextStageHoldsNoMoreThanAFreshGame) {
  for (int stage : {45, 46, 47, 48, 49}) {
    SCOPED_TRACE(stage);
    Layout(stage);
    Layout(stage + 1);
    SaveSlot(0, std::vector<int>(50, 0));
    Start(stage);
    for (int i = 0; i < 200 && game->GetResult() != 1; ++i) Frame({KEY_INPUT_RIGHT});
    ASSERT_EQ(game->GetResult(), 1);
    while (game->GetClearFrames() < 100) Frame();
    Frame({KEY_INPUT_RETURN});
    ASSERT_EQ(game->GetStage(), stage + 1);
    Frame();
    const int carried = det::LiveGraphCount();
    game.reset();
    Start(stage + 1);
    Frame();
    EXPECT_EQ(det::LiveGraphCount(), carried);
    game.reset();
  }
}

// A thousand stage loads, as a long session of select and play makes them,
// leave the picture and sound tables as large as the first load did.
TEST_F(GameResources, TablesStayFlatOverAThousandStageLoads) {
  const int stages[] = {1, 46, 47, 50};
  for (int stage : stages) Layout(stage);
  int pictureSlots = 0;
  int soundSlots = 0;
  for (int load = 0; load < 1000; ++load) {
    Start(stages[load % 4]);
    Frames(2, {KEY_INPUT_LEFT});
    game.reset();
    if (load == 3) {
      pictureSlots = det::GraphSlotCount();
      soundSlots = det::SoundSlotCount();
    }
  }
  EXPECT_EQ(det::GraphSlotCount(), pictureSlots);
  EXPECT_EQ(det::SoundSlotCount(), soundSlots);
  EXPECT_EQ(det::LiveGraphCount(), 0);
  EXPECT_EQ(det::LiveSoundCount(), 0);
}

}  // namespace

#include <cstdint>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/Appli.h"
#include "game/Game.h"

class SceneTest : public AppFixture {
 protected:
  void Start() {
    appli = new Appli();
    ASSERT_EQ(appli->Initialize(), 0);
  }
  void TearDown() override {
    delete appli;
    AppFixture::TearDown();
  }
  // One frame with `code` held (or nothing, for -1); gives Step's result.
  int Frame(int code = -1) {
    det::ReleaseAllKeys();
    if (code >= 0) det::SetKey(code, true);
    return appli->Step();
  }
  void WriteSettings(int music) {
    std::int32_t values[5] = {1, 1, music, 0, 0};
    WriteFile("state.dat", std::string(reinterpret_cast<char*>(values), sizeof values));
  }
  // The menu songs loaded so far, without the "data/曲/" folder.
  std::vector<std::string> LoadedSongs() {
    std::vector<std::string> songs;
    for (const det::Call& call : det::CallsNamed("LoadSoundMem")) {
      for (const char* song : {"title.ogg", "select.ogg", "hp.ogg"}) {
        if (call.text == std::string("data/曲/") + song) songs.push_back(song);
      }
    }
    return songs;
  }
  // From the title through the load screen (slot 1) and the stage select into stage 1.
  void EnterStageOne() {
    Frame();
    for (int screen = 0; screen < 3; ++screen) {
      Frame(KEY_INPUT_RETURN);
      Frame();
    }
  }
  Appli* appli = nullptr;
};

TEST_F(SceneTest, EscapeOnTheTitleEndsTheProgram) {
  Start();
  EXPECT_EQ(Frame(), Appli::kRunning);
  EXPECT_EQ(appli->GetScene(), 1);
  EXPECT_EQ(Frame(KEY_INPUT_ESCAPE), Appli::kEnded);
}

TEST_F(SceneTest, EscapeElsewhereReturnsToTheTitleAndCountsOnlyWhenItGoesDown) {
  Start();
  Frame();
  Frame(KEY_INPUT_RETURN);  // title item 0: the load screen
  Frame();
  ASSERT_EQ(appli->GetScene(), 1);
  ASSERT_EQ(appli->GetKind(), 1);
  EXPECT_EQ(Frame(KEY_INPUT_ESCAPE), Appli::kRunning);
  EXPECT_EQ(appli->GetScene(), 0);
  EXPECT_EQ(appli->GetKind(), 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Frame(KEY_INPUT_ESCAPE), Appli::kRunning);  // still held
  EXPECT_EQ(appli->GetScene(), 1);
  Frame();
  EXPECT_EQ(Frame(KEY_INPUT_ESCAPE), Appli::kEnded);
}

TEST_F(SceneTest, EscapeInAStagePausesAndStopsTheGameUpdate) {
  Start();
  EnterStageOne();
  ASSERT_EQ(appli->GetScene(), 3);
  ASSERT_NE(appli->GetGame(), nullptr);
  ASSERT_EQ(appli->GetGame()->GetStage(), 1);
  for (int i = 0; i < 80; ++i) Frame();  // past the start sequence
  int played = appli->GetGame()->GetUpdateFrame();
  EXPECT_GT(played, 0);
  Frame(KEY_INPUT_ESCAPE);
  EXPECT_EQ(appli->GetPaused(), 1);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(appli->GetPaused(), 1);
  EXPECT_EQ(appli->GetGame()->GetUpdateFrame(), played);
}

TEST_F(SceneTest, EscapeInTheTestStageGoesBackToTheTitle) {
  Start();
  Frame();
  Frame(KEY_INPUT_DOWN);  // title item 1: the test stage
  Frame();
  Frame(KEY_INPUT_RETURN);
  Frame();
  ASSERT_EQ(appli->GetScene(), 3);
  Frame(KEY_INPUT_ESCAPE);
  EXPECT_EQ(appli->GetPaused(), 0);
  EXPECT_EQ(appli->GetScene(), 0);
  EXPECT_EQ(appli->GetKind(), 0);
  EXPECT_EQ(appli->GetGame(), nullptr);
}

TEST_F(SceneTest, MenuMusicFollowsTheMusicSetting) {
  struct Case {
    int music;
    std::vector<std::string> songs;  // loaded by the title and then the load screen
  } cases[] = {
      {0, {"title.ogg", "select.ogg"}},
      {1, {}},
  };
  for (const Case& c : cases) {
    WriteSettings(c.music);
    Start();
    Frame();
    Frame(KEY_INPUT_RETURN);
    Frame();
    ASSERT_EQ(appli->GetKind(), 1);
    EXPECT_EQ(LoadedSongs(), c.songs) << "music setting " << c.music;
    delete appli;
    appli = nullptr;
    det::Reset(11);
  }
}

// Escape on the load screen's very first frame still stops the select song,
// so the title starts its own song again.
TEST_F(SceneTest, EscapeOnTheLoadScreensFirstFrameGivesTheTitleItsSong) {
  WriteSettings(0);
  Start();
  Frame();
  Frame(KEY_INPUT_RETURN);  // title item 0
  Frame();                  // builds the load screen
  ASSERT_EQ(appli->GetKind(), 1);
  Frame(KEY_INPUT_ESCAPE);
  Frame();  // builds the title
  ASSERT_EQ(appli->GetKind(), 0);
  EXPECT_EQ(LoadedSongs(), (std::vector<std::string>{"title.ogg", "select.ogg", "title.ogg"}));
}

TEST_F(SceneTest, MusicTurnedOffInTheSettingsStopsTheTitleSongOnTheWayBack) {
  WriteSettings(0);
  WriteFile("data/曲/title.ogg", "song");
  Start();
  Frame();
  for (int code : {KEY_INPUT_DOWN, KEY_INPUT_DOWN, KEY_INPUT_RETURN}) Frame(code), Frame();  // settings
  ASSERT_EQ(appli->GetKind(), 3);
  for (int code : {KEY_INPUT_DOWN, KEY_INPUT_DOWN, KEY_INPUT_RIGHT, KEY_INPUT_DOWN, KEY_INPUT_DOWN}) {
    Frame(code), Frame();  // music off on row 2, then down to confirm
  }
  det::ClearCalls();
  Frame(KEY_INPUT_RETURN);
  Frame();  // builds the title
  ASSERT_EQ(appli->GetKind(), 0);
  EXPECT_EQ(appli->GetSetting(2), 1);
  auto stops = det::CallsNamed("StopSoundMem");
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].file, "data/曲/title.ogg");
  EXPECT_TRUE(LoadedSongs().empty());
}

TEST_F(SceneTest, MainLoopRunsHundredsOfPacedFramesAndEndsWhenTheWindowCloses) {
  Start();
  int groupStart = 0;
  for (int frame = 1; frame <= 300; ++frame) {
    ASSERT_EQ(Frame(frame % 50 == 0 ? KEY_INPUT_DOWN : -1), Appli::kRunning) << frame;
    if (frame == 60) groupStart = GetNowCount();
  }
  EXPECT_EQ(GetNowCount() - groupStart, 4000);  // four more groups of one second
  EXPECT_EQ(det::CallsNamed("ScreenFlip").size(), 300u);
  EXPECT_EQ(det::CallsNamed("ClearDrawScreen").size(), 300u);
  det::CloseWindow();
  EXPECT_EQ(appli->Run(), 0);
}

TEST_F(SceneTest, BackFromAStageTheStageSelectPlaysItsSongOrTheLastStageSong) {
  struct Case {
    bool lastStageCleared;
    std::vector<std::string> songs;
  } cases[] = {
      {false, {"title.ogg", "select.ogg", "select.ogg"}},
      {true, {"title.ogg", "select.ogg", "hp.ogg", "hp.ogg"}},
  };
  for (const Case& c : cases) {
    WriteSettings(0);
    std::int32_t clears[50] = {};
    clears[49] = c.lastStageCleared ? 1 : 0;
    WriteFile("save1.dat", std::string(reinterpret_cast<char*>(clears), sizeof clears));
    Start();
    EnterStageOne();
    ASSERT_EQ(appli->GetScene(), 3);
    Frame(KEY_INPUT_ESCAPE);  // pause, choose "back to the stage select"
    Frame(KEY_INPUT_DOWN);
    Frame();
    Frame(KEY_INPUT_RETURN);
    Frame();
    EXPECT_EQ(appli->GetKind(), 11);
    EXPECT_EQ(LoadedSongs(), c.songs) << "stage 50 cleared: " << c.lastStageCleared;
    delete appli;
    appli = nullptr;
    det::Reset(11);
  }
}

// What an onlooker of the loop is told: each game built, with its stage, slot
// and settings, and every frame shown, with the scene it left.
TEST_F(SceneTest, TheLoopHookHearsOfEachGameBuiltAndEveryFrameShown) {
  struct Heard final : LoopHook {
    std::vector<int> stages;
    std::vector<int> slots;
    int frames = 0;
    bool sawGame = false;
    void GameBuilding(int stage, int slot, const int* settings, bool onward) override {
      stages.push_back(stage);
      slots.push_back(slot);
      EXPECT_EQ(settings[Setting::kWindowed], 1);
      EXPECT_FALSE(onward);
    }
    void FrameEnded(const LoopState& state) override {
      ++frames;
      sawGame = sawGame || (state.game != nullptr && state.scene == Scene::RunGame && state.key != nullptr);
    }
  } heard;
  Start();
  appli->SetLoopHook(&heard);
  const int settings[Setting::kCount] = {1, 1, 0, 0, 0};
  appli->StartAtStage(4, 2, settings);
  for (int frame = 0; frame < 10; ++frame) ASSERT_EQ(Frame(), Appli::kRunning);
  EXPECT_EQ(heard.stages, std::vector<int>{4});
  EXPECT_EQ(heard.slots, std::vector<int>{2});
  EXPECT_EQ(heard.frames, 10);
  EXPECT_TRUE(heard.sawGame);
}

// Start sequence, clock, misses, time-out, pause, clear and the step to the
// next stage, played through the real Game on small stage files.
#include <algorithm>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "enemies/Enemy.h"
#include "objects/Block.h"
#include "objects/Player.h"
#include "platform/deterministic/Deterministic.h"
#include "platform/Platform.h"

namespace {

// Plays whole stretches of the game frame by frame with chosen keys and checks the state after
// them. Stage files, time limits and save slot are written first, then Start reads the stage, and
// each Frame reads the clock before moving it on, by 16 ms unless told otherwise. The first 70
// frames are the start sequence, and the UFO then waits before it obeys the keys, so the frame
// counts below add these up. A frame's outcome is 1 for a clear, -1 for a miss and 0 otherwise.
// GameClear builds on the same helpers for what follows a clear.
class GameFlow : public GameWorld {
 protected:
  // Stage `stage`: the UFO starts in cell (row 5, column 5); `goal` and
  // `blocks` are extra records.
  void SimpleStage(int stage, const std::vector<std::string>& goal = {},
                   const std::vector<std::string>& blocks = {}) {
    StageFile("start", stage, {"5,5,1"});
    StageFile("goal", stage, goal);
    StageFile("block", stage, blocks);
  }
  float UfoX() const { return game->GetPlayer()->GetX(); }
  float UfoY() const { return game->GetPlayer()->GetY(); }
  // Plays until the frame's outcome is `outcome`; false when it never comes.
  bool PlayUntil(int outcome, const std::vector<int>& keys, int limit = 400) {
    // The loop stops on the very frame of the outcome, so callers can check the state that frame
    // left behind. At 16 ms a frame the default limit is 6.4 seconds of play, enough for the short
    // walks and one-second limits used here.
    for (int i = 0; i < limit; ++i) {
      Frame(keys);
      if (game->GetFrameResult() == outcome) return true;
    }
    return false;
  }
  std::vector<det::Call> SoundsPlayed(const std::string& file) {
    std::vector<det::Call> played;
    for (const det::Call& call : det::CallsNamed("PlaySoundMem"))
      if (call.file == file) played.push_back(call);
    return played;
  }
};

// The play area starts at 60, 100 and cells are 30 pixels wide; the UFO stands 4 right and 7 down
// from its cell's corner. Cell 5, 5 gives 214 and 257.
constexpr float kHomeX = 60 + 30 * 5 + 4;
constexpr float kHomeY = 100 + 30 * 5 + 7;

TEST_F(GameFlow, StartSequenceLastsSeventyFramesAndStartsTheClockOnTheSixtyNinth) {
  AllPictures();
  Sound("data/曲/bgm1.ogg");
  TimeLimits({60});
  SimpleStage(1);
  Start(1);

  for (int frame = 1; frame <= 70; ++frame) {
    // The clock is read before Frame, since Frame moves it on. Before frame 69 it has moved 68
    // times by 16 ms, which gives the 1088 expected as the start time.
    const int clock = det::Clock();
    Frame({KEY_INPUT_RIGHT});
    ASSERT_EQ(game->GetCountdown(), frame);
    EXPECT_EQ(game->GetStartTime(), frame < 69 ? 0.0f : 1088.0f) << "frame " << frame;
    if (frame == 69) {
      EXPECT_EQ(clock, 1088);
    }
    // The count has already started on frame 69, yet frame 70 must still show the full 60.
    EXPECT_EQ(game->GetRemaining(), 60.0f);  // the full time shows during the sequence
    EXPECT_EQ(game->GetUpdateFrame(), 0);
  }
  // The song started on the very first frame, looped.
  const auto song = SoundsPlayed("data/曲/bgm1.ogg");
  ASSERT_EQ(song.size(), 1u);
  EXPECT_EQ(song[0].args[1], DX_PLAYTYPE_LOOP);

  // Play: the UFO waits 30 frames, then moves.
  Frames(29, {KEY_INPUT_RIGHT});
  // Frames of play are counted apart from the start sequence. RIGHT has been held all along, so
  // the UFO's standing still through frame 29 is due to the wait and not to missing keys.
  EXPECT_EQ(game->GetUpdateFrame(), 29);
  EXPECT_EQ(UfoX(), kHomeX);
  Frame({KEY_INPUT_RIGHT});
  EXPECT_EQ(UfoX(), kHomeX + 2);
  EXPECT_LT(game->GetRemaining(), 60.0f);
}

// Stages 12 and 14 are there to show that the shorter wait belongs to stage 13 alone. The last
// frame of the wait must leave the UFO home, and the next must move it by 2 pixels.
TEST_F(GameFlow, UfoWaitsThirtyFramesOrTwentyOnStage13AndOnlyStage13MovesOnAfterAClear) {
  struct Case {
    int stage, wait;
    bool movesAfterClear;
  } cases[] = {{1, 30, false}, {12, 30, false}, {13, 20, true}, {14, 30, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    AllPictures();
    SimpleStage(c.stage, {"7,5,0"});
    Start(c.stage);
    Frames(70 + c.wait - 1, {KEY_INPUT_RIGHT});
    EXPECT_EQ(UfoX(), kHomeX);
    Frame({KEY_INPUT_RIGHT});
    EXPECT_EQ(UfoX(), kHomeX + 2);
    ASSERT_TRUE(PlayUntil(1, {KEY_INPUT_RIGHT}));
    const float clearedAt = UfoX();
    // RIGHT stays down after the clear, so a UFO that is still steered gains ground in these three
    // frames.
    Frames(3, {KEY_INPUT_RIGHT});
    EXPECT_EQ(UfoX() > clearedAt, c.movesAfterClear);
  }
}

TEST_F(GameFlow, MissPutsTheUfoHomeWithAFreshClock) {
  struct Case {
    int effects;
    size_t failSounds;
  } cases[] = {{0, 1}, {1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effects);
    det::ClearCalls();
    AllPictures();
    TimeLimits({60});
    SimpleStage(1, {}, {BlockRecord(0, 8, 5)});  // a block three cells right of the UFO
    Start(1, 0, c.effects);
    PlayIn();
    // The fifth frame reads the clock before adding its own second, so it sees four of the five
    // plus the little that passed since the count began. That leaves just under 56, not 55.
    Frames(5, {}, 1000);  // let the clock run a few seconds
    EXPECT_LT(game->GetRemaining(), 56.0f);

    ASSERT_TRUE(PlayUntil(-1, {KEY_INPUT_RIGHT}));
    // The miss frame has already moved the clock on by 16 ms, so the time it read is 16 less. The
    // new count must start from that reading, and the following frame then shows 60 - 0.016.
    const float missAt = static_cast<float>(det::Clock() - 16);
    EXPECT_EQ(UfoX(), kHomeX);
    EXPECT_EQ(UfoY(), kHomeY);
    EXPECT_EQ(game->GetResult(), 0);
    EXPECT_EQ(game->GetTick(), 0);
    EXPECT_EQ(game->GetStartTime(), missAt);
    EXPECT_EQ(SoundsPlayed("data/効果音/out.mp3").size(), c.failSounds);

    Frame();
    EXPECT_NEAR(game->GetRemaining(), 60.0f - 0.016f, 1e-4);
    // The UFO waits again before it moves.
    Frames(28, {KEY_INPUT_RIGHT});
    EXPECT_EQ(UfoX(), kHomeX);
  }
}

// On stage 1 the records of kind 1 are in columns 2 and 4, and the later one wins. On stage 47 the
// kind does not count: the nine candidates have kind 0, and the tenth, though of kind 1, must not
// be chosen.
TEST_F(GameFlow, HomeIsTheLastStartOfKindOneOrOnStage47ARandomOneOfTheFirstNine) {
  std::vector<std::string> nine;  // entries 0..8 in row 3, columns 2..10, none of kind 1
  for (int i = 0; i < 9; ++i) nine.push_back(std::to_string(2 + i) + ",3,0");
  nine.push_back("20,10,1");
  struct Case {
    int stage;
    std::vector<std::string> starts;
    int firstCol, lastCol;  // homes allowed: row 3, these columns
    bool varies;            // a miss picks a new home
  } cases[] = {{1, {"2,3,1", "3,3,0", "4,3,1", "5,3,0"}, 4, 4, false}, {47, nine, 2, 10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    AllPictures();
    // A limit of one second makes each miss come by itself, without steering the UFO into
    // anything.
    TimeLimits(std::vector<int>(50, 1));
    StageFile("start", c.stage, c.starts);
    Start(c.stage);
    std::vector<float> homes;
    for (int miss = 0; miss <= 6; ++miss) {
      if (miss > 0) {
        ASSERT_TRUE(PlayUntil(-1, {}));
      }
      const float hx = game->GetPlayer()->GetHomeX();
      EXPECT_EQ(game->GetPlayer()->GetHomeY(), 100 + 30 * 3);
      EXPECT_GE(hx, 60 + 30 * c.firstCol);
      EXPECT_LE(hx, 60 + 30 * c.lastCol);
      EXPECT_EQ(UfoX(), hx + 4);
      homes.push_back(hx);
    }
    // The homes vary when fewer than all seven equal the first one. Stage 1 must give the same
    // home after every miss.
    const bool varied = std::count(homes.begin(), homes.end(), homes[0]) < static_cast<long>(homes.size());
    EXPECT_EQ(varied, c.varies);
  }
}

TEST_F(GameFlow, TimeOutOnlyWithALimit) {
  struct Case {
    int limit;
    bool timesOut;
  } cases[] = {{2, true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    AllPictures();
    TimeLimits({c.limit});
    SimpleStage(1);
    Start(1);
    PlayIn();
    // The start time is saved now because the miss sets a new one, and the checks below measure
    // from the old one.
    const float start = game->GetStartTime();
    float before = game->GetRemaining();
    bool missed = false;
    // For the stage without a limit this plays 300 frames of 100 ms, 30 seconds, and no miss may
    // come.
    for (int i = 0; i < 300 && !missed; ++i) {
      before = game->GetRemaining();
      Frame({}, 100);
      missed = game->GetFrameResult() == -1;
    }
    EXPECT_EQ(missed, c.timesOut);
    if (!c.timesOut) continue;
    // The miss came on the first frame at or past the limit.
    EXPECT_GT(before, 0.0f);
    // Each frame adds 100 ms after reading the clock, so Clock() - 100 is what the miss frame read
    // and Clock() - 200 what the frame before it read. The first must have reached 2000 ms, the
    // second not.
    EXPECT_GE(det::Clock() - 100 - start, 2000);
    EXPECT_LT(det::Clock() - 200 - start, 2000);
    Frame();
    EXPECT_NEAR(game->GetRemaining(), 2.0f - 0.1f, 1e-4);
  }
}

TEST_F(GameFlow, TenSecondPauseLeavesTheRemainingTimeAlone) {
  AllPictures();
  TimeLimits({60});
  SimpleStage(1);
  Start(1);
  PlayIn();
  Frames(10);
  const float before = game->GetRemaining();

  // 625 frames of 16 ms are the ten seconds. The remaining time must hold still during the pause
  // and must not jump when play goes on.
  for (int i = 0; i < 625; ++i) {
    PauseFrame();
    EXPECT_EQ(game->GetRemaining(), before);
  }
  EXPECT_EQ(PauseFrame({KEY_INPUT_RETURN}), 2);  // resume, the cursor's first choice
  Frame();
  // Two ordinary frames went by: the one before the pause and this one.
  EXPECT_NEAR(game->GetRemaining(), before - 0.032f, 1e-4);
}

// A pause frame gives 0 while the menu stays open. The first choice gives 2 and stays with scene
// 3; the second also gives 2 but names scene 0 and is the only one to delete the song; the third
// gives 1. Five presses check that the cursor stops at the last choice.
TEST_F(GameFlow, PauseChoices) {
  struct Case {
    int downs;
    int result;
    int nextScene;
    int nextKind;
    size_t musicDeleted;
  } cases[] = {{0, 2, 3, 0, 0}, {1, 2, 0, 11, 1}, {2, 1, 3, 0, 0}, {5, 1, 3, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.downs);
    AllPictures();
    Sound("data/曲/bgm1.ogg");
    SimpleStage(1);
    Start(1);
    Frames(3);
    // The song must be the latest sound loaded at this point. Its handle is noted before the calls
    // are cleared, to be found again among the deleted ones.
    const double song = det::CallsNamed("LoadSoundMem").back().args[0];
    for (int i = 0; i < c.downs; ++i) {
      EXPECT_EQ(PauseFrame({KEY_INPUT_DOWN}), 0);
      // A frame without keys follows each press, so every turn of the loop is a new press of DOWN.
      EXPECT_EQ(PauseFrame(), 0);
    }
    EXPECT_EQ(game->GetPauseCursor(), std::min(c.downs, 2));
    det::ClearCalls();
    EXPECT_EQ(PauseFrame({KEY_INPUT_RETURN}), c.result);
    EXPECT_EQ(game->GetNextScene(), c.nextScene);
    EXPECT_EQ(game->GetNextKind(), c.nextKind);
    size_t deleted = 0;
    for (const det::Call& call : det::CallsNamed("DeleteSoundMem")) deleted += call.args[0] == song;
    EXPECT_EQ(deleted, c.musicDeleted);
  }
}

// The test stage has no pause menu: the first pause frame, with no key down, already gives 2. It
// names kind 0, where the menu's way to scene 0 names kind 11.
TEST_F(GameFlow, TestStagePauseReturnsToTheTitle) {
  AllPictures();
  Start(0);
  Frames(5, {KEY_INPUT_RIGHT});
  EXPECT_EQ(PauseFrame(), 2);
  EXPECT_EQ(game->GetNextScene(), 0);
  EXPECT_EQ(game->GetNextKind(), 0);
}

// Adds the walk to a goal and the wait after it. ReachGoal comes first, as the other two helpers
// count frames since the clear and loop without a limit until the count is there.
class GameClear : public GameFlow {
 protected:
  // Stage `stage` with a goal cell two cells right of the UFO.
  void GoalStage(int stage) { SimpleStage(stage, {"7,5,0"}); }
  void ReachGoal() { ASSERT_TRUE(PlayUntil(1, {KEY_INPUT_RIGHT})); }
  void WaitUntilClearFrames(int frames) {
    while (game->GetClearFrames() < frames) Frame();
  }
  // The count stands at 100 after the wait, so Enter goes down on frame 101, the first on which it
  // leads on.
  void PressEnterAfterTheWait() {
    WaitUntilClearFrames(100);
    Frame({KEY_INPUT_RETURN});
  }
};

TEST_F(GameClear, RecordsTheClearAndKeepsOtherEntries) {
  AllPictures();
  GoalStage(3);
  std::vector<int> flags(50, 0);
  flags[8] = 2;   // not a clear, but kept as it is
  flags[20] = 1;
  SaveSlot(0, flags);
  Start(3);
  ReachGoal();
  // The save is checked on the very frame of the clear, before any key leads on to the next stage.
  EXPECT_EQ(game->GetClearFrames(), 1);

  // The slot holds 50 entries of four bytes, lowest byte first, and stage n has entry n - 1.
  // Clearing stage 3 therefore sets byte 8, while the entries 8 and 20 keep their values in bytes
  // 32 and 80.
  std::vector<unsigned char> expected(200, 0);
  expected[4 * 2] = 1;
  expected[4 * 8] = 2;
  expected[4 * 20] = 1;
  EXPECT_EQ(ReadBytes("save1.dat"), expected);
}

// Enter must go down after the wait. Held from frame 95 to 105 it is still down when the wait
// ends, but it was pressed too early and does not count.
TEST_F(GameClear, EnterLeadsOnOnlyAfterTheHundredthFrame) {
  struct Case {
    int holdFrom;  // clearFrames count at whose frame Enter goes down
    int holdTo;    // last clearFrames count with Enter held
    bool leadsOn;
  } cases[] = {{100, 100, false}, {101, 101, true}, {95, 105, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holdFrom);
    AllPictures();
    TimeLimits({60, 45});
    GoalStage(1);
    SimpleStage(2);
    SaveSlot(0, std::vector<int>(50, 0));
    Start(1);
    ReachGoal();
    // Waiting stops one short of holdFrom, so the next frame is the first with Enter down. The
    // loop after it also ends when the stage changes, because the count of clear frames belongs to
    // the stage just left.
    WaitUntilClearFrames(c.holdFrom - 1);
    while (game->GetClearFrames() < c.holdTo && game->GetStage() == 1) Frame({KEY_INPUT_RETURN});
    Frames(2);
    EXPECT_EQ(game->GetStage(), c.leadsOn ? 2 : 1);
    if (!c.leadsOn) continue;
    EXPECT_EQ(game->GetResult(), 0);
    EXPECT_EQ(game->GetCountdown(), 2);  // the next stage's start sequence
    EXPECT_EQ(game->GetRemaining(), 45.0f);
  }
}

TEST_F(GameClear, LastStageNamesTheEnding) {
  AllPictures();
  StageFile("start", 50, {"5,5,1"});
  StageFile("goal", 50, {"7,5,0"});
  SaveSlot(0, std::vector<int>(50, 0));
  Start(50);
  ReachGoal();
  PressEnterAfterTheWait();
  EXPECT_EQ(game->GetNextScene(), 4);
  EXPECT_EQ(ReadBytes("save1.dat")[4 * 49], 1);
}

// With the same song number the second stage must neither load nor delete a song; going from 4 to
// 6 must do both. With music set to 1 no song is loaded for either stage, even though the files
// exist.
TEST_F(GameClear, SongCarriesOnOnlyIntoAStageWithTheSameSong) {
  struct Case {
    std::vector<int> songs;
    int music;
    std::vector<std::string> loadedAfterEnter;
    bool firstSongDeleted;
  } cases[] = {
      {{4, 4}, 0, {}, false},
      {{4, 6}, 0, {"data/曲/bgm6.ogg"}, true},
      {{4, 4}, 1, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.songs[1]);
    det::ClearCalls();
    AllPictures();
    Sound("data/曲/bgm4.ogg");
    Sound("data/曲/bgm6.ogg");
    GoalStage(1);
    SimpleStage(2);
    SaveSlot(0, std::vector<int>(50, 0));
    Start(1, c.music, 0, c.songs);
    ReachGoal();
    size_t songLoads = 0;
    double song = -1;
    // Other sounds are loaded through the same call, so only paths with "bgm" count. Without music
    // `song` stays -1.
    for (const det::Call& call : det::CallsNamed("LoadSoundMem")) {
      if (call.text.find("bgm") == std::string::npos) continue;
      ++songLoads;
      song = call.args[0];
    }
    EXPECT_EQ(songLoads, c.music == 0 ? 1u : 0u);

    WaitUntilClearFrames(100);
    det::ClearCalls();
    Frame({KEY_INPUT_RETURN});
    // The next stage gets its song during its start sequence, so a few frames of it are played
    // before the loads are read.
    Frames(3);
    ASSERT_EQ(game->GetStage(), 2);
    std::vector<std::string> loaded;
    for (const det::Call& call : det::CallsNamed("LoadSoundMem"))
      if (call.text.find("bgm") != std::string::npos) loaded.push_back(call.text);
    EXPECT_EQ(loaded, c.loadedAfterEnter);
    bool deleted = false;
    for (const det::Call& call : det::CallsNamed("DeleteSoundMem")) deleted |= call.args[0] == song;
    EXPECT_EQ(deleted, c.firstSongDeleted);
    EXPECT_EQ(game->IsMusicStarted(), c.music == 0 ? 1 : 0);
  }
}

TEST_F(GameFlow, TimedRemovalComesOnItsPlayFrameAndLeavesTheOtherKinds) {
  AllPictures();
  SimpleStage(25, {}, {BlockRecord(3, 2, 2), BlockRecord(1, 4, 2), BlockRecord(3, 9, 10)});
  // 149 frames of play last about 2.4 seconds, so a limit of one second brings at least two
  // time-outs before the removal on frame 150.
  TimeLimits(std::vector<int>(25, 1));  // time-outs on the way do not restart the count
  Start(25);
  int misses = 0;
  for (int i = 0; i < 70 + 149; ++i) {
    Frame();
    misses += game->GetFrameResult() == -1;
  }
  EXPECT_GE(misses, 2);
  ASSERT_EQ(game->GetUpdateFrame(), 149);
  EXPECT_NE(game->GetBlockAt(2, 2), nullptr);
  // BlockRecord takes kind, column, row, but GetBlockAt takes row first: the block written as 9,
  // 10 is looked up as 10, 9.
  EXPECT_NE(game->GetBlockAt(10, 9), nullptr);
  Frame();
  EXPECT_EQ(game->GetBlockAt(2, 2), nullptr);
  EXPECT_EQ(game->GetBlockAt(10, 9), nullptr);
  EXPECT_NE(game->GetBlockAt(2, 4), nullptr);  // kind 1 stays
}

// The block must still stand on the frame before and be gone on the next, which pins the removal
// to one frame. Stage 30 is the one here that also takes the block of kind 1.
TEST_F(GameFlow, EachStagesTimedRemovalTakesItsKindOnItsFrame) {
  struct Case {
    int stage, frame, kind;
    bool otherKindGoes;
  } cases[] = {{24, 800, 3, false}, {29, 430, 3, false}, {30, 430, 3, true}, {45, 800, 7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    AllPictures();
    SimpleStage(c.stage, {}, {BlockRecord(c.kind, 2, 2), BlockRecord(1, 4, 2)});
    Start(c.stage);
    Frames(70 + c.frame - 1);
    ASSERT_EQ(game->GetUpdateFrame(), c.frame - 1);
    EXPECT_NE(game->GetBlockAt(2, 2), nullptr);
    Frame();
    EXPECT_EQ(game->GetBlockAt(2, 2), nullptr);
    EXPECT_EQ(game->GetBlockAt(2, 4) == nullptr, c.otherKindGoes);
  }
}

TEST_F(GameFlow, Stage36HidesLaterEnemiesAwayFromTheUfo) {
  AllPictures();
  const std::string far = "0,600,400,0,9999,1,0,0,0,0,0,0,0,0,0,0,0";
  const std::string near = "10,164,167,0,9999,1,0,0,0,0,0,0,0,0,0,0,0";  // on the UFO, harmless
  // The list gives 21 distant enemies the indexes 0 to 20, a distant one 21 and the one on the UFO
  // 22. Enemies 20 and 21 have the same record, so only their index can explain the different
  // outcome.
  std::vector<std::string> enemies(21, far);
  enemies.push_back(far);
  enemies.push_back(near);
  StageFile("start", 36, {"5,5,1"});
  StageFile("enemy", 36, enemies);
  Start(36);
  Frames(71);
  EXPECT_EQ(game->GetEnemy(20)->IsVisible(), 1);  // the first 21 are never hidden
  EXPECT_EQ(game->GetEnemy(21)->IsVisible(), 0);
  EXPECT_EQ(game->GetEnemy(22)->IsVisible(), 1);
}

TEST_F(GameFlow, Stage50MissPutsBackTheBlocksAroundTheSpotOfTheMiss) {
  AllPictures();
  std::vector<int> limits(50, 0);
  limits[49] = 1;
  TimeLimits(limits);
  // A warp pair carries the UFO from column 6 to column 60; one shuttling
  // block lies near home only, the other near the far warp cell only.
  SimpleStage(50, {"6,5,1", "60,5,1"},
              {BlockRecord(0, 2, 15, 2, {0, 60, 0, -60}), BlockRecord(0, 70, 15, 2, {0, 60, 0, -60})});
  Start(50);
  struct Case {
    const char* name;
    int col;
    bool putBack;
  } cases[] = {{"near home only", 2, false}, {"near the spot of the miss", 70, true}};
  const Block* blocks[2] = {};
  // The pointers are taken before play starts, while both blocks are in the cells they were
  // written to, and then follow the blocks wherever they shuttle.
  for (int i = 0; i < 2; ++i) blocks[i] = game->GetBlockAt(15, cases[i].col);
  ASSERT_TRUE(blocks[0] && blocks[1]);
  PlayIn();
  // Walking alone cannot reach x 1000 from column 5 in 20 frames; the warp cell in column 60
  // stands at 60 + 30 x 60 = 1860. Passing 1000 therefore proves that the UFO went through.
  for (int i = 0; i < 20 && UfoX() < 1000; ++i) Frame({KEY_INPUT_RIGHT});
  ASSERT_GT(UfoX(), 1000.0f);
  ASSERT_TRUE(PlayUntil(-1, {}));  // the clock runs out far from home
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(blocks[i]->GetY() == 100 + 30 * 15, cases[i].putBack);
  }
}

// Only the first enemy of kind 10 in file order decides: 40 then 30 is no miss although the second
// is high enough, while 30 then 40 is one. The leading enemy of kind 0 shows that the choice goes
// by kind, not by index 0.
TEST_F(GameFlow, RivalReachingTheTopIsAMissOnStage46) {
  struct Case {
    std::vector<int> rivalTops;  // file y of each kind-10 enemy, in file order
    bool missed;
  } cases[] = {{{30}, true}, {{40}, false}, {{40, 30}, false}, {{30, 40}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rivalTops[0]);
    AllPictures();
    std::vector<std::string> enemies = {"0,600,600,0,9999,1,0,0,0,0,0,0,0,0,0,0,0"};
    for (int y : c.rivalTops)
      enemies.push_back("10,300," + std::to_string(y) + ",0,9999,1,0,0,0,0,0,0,0,0,0,0,0");
    StageFile("start", 46, {"5,5,1"});
    StageFile("enemy", 46, enemies);
    Start(46);
    Frames(70);
    // The check comes on the first frame of play, so a rival that starts at the top is a miss at
    // once.
    Frame();
    EXPECT_EQ(game->GetFrameResult(), c.missed ? -1 : 0);
  }
}

}  // namespace

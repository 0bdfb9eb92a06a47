/*
 * Drives the clock, random numbers, input, sound and window through the det controls and checks
 * what the game's own calls then report. Time moves only when asked and a seed repeats its
 * sequence, so a run can be reproduced. Sound and text calls are recorded and looked up by name.
 */
#include <cstring>

#include "support/ScratchTest.h"

using MachineTest = ScratchTest;

TEST_F(MachineTest, ClockMovesOnlyBySleepAndAdvance) {
  EXPECT_EQ(GetNowCount(), 0);
  ProcessMessage();
  ScreenFlip();
  EXPECT_EQ(GetNowCount(), 0);
  SleepMs(16);
  det::AdvanceClock(4);
  SleepMs(-5);
  // 16 slept plus 4 advanced; the negative sleep adds nothing.
  EXPECT_EQ(GetNowCount(), 20);
  EXPECT_EQ(det::Clock(), 20);
}

TEST_F(MachineTest, RandomCoversBothEndsAndRepeatsForASeed) {
  for (int max : {0, 1, 5}) {
    // Six slots fit the largest max, 5, with both ends included. In 400 draws the chance of
    // missing one of six values is about 1 in 10^31.
    bool seen[6] = {};
    for (int i = 0; i < 400; ++i) {
      int r = GetRand(max);
      ASSERT_GE(r, 0);
      ASSERT_LE(r, max);
      seen[r] = true;
    }
    for (int v = 0; v <= max; ++v) EXPECT_TRUE(seen[v]) << "max " << max << " value " << v;
  }
  det::SeedRandom(3);
  int a = GetRand(1000), b = GetRand(1000);
  det::SeedRandom(3);
  EXPECT_EQ(GetRand(1000), a);
  EXPECT_EQ(GetRand(1000), b);
}

TEST_F(MachineTest, ScriptedKeysAndPadReachTheGame) {
  det::SetKey(KEY_INPUT_Z, true);
  det::SetPad(0x81);
  char keys[256];
  // The filler 9 proves that released keys are written as 0, not left untouched.
  std::memset(keys, 9, sizeof keys);
  GetHitKeyStateAll(keys);
  EXPECT_EQ(keys[KEY_INPUT_Z], 1);
  EXPECT_EQ(keys[KEY_INPUT_X], 0);
  EXPECT_EQ(GetJoypadInputState(DX_INPUT_PAD1), 0x81);
  det::ReleaseAllKeys();
  GetHitKeyStateAll(keys);
  EXPECT_EQ(keys[KEY_INPUT_Z], 0);
  EXPECT_EQ(GetJoypadInputState(DX_INPUT_PAD1), 0);
}

TEST_F(MachineTest, SoundsAndDebugTextAreRecorded) {
  WriteFile("data/効果音/botan.mp3", "x");
  int sound = LoadSoundMem("data/効果音/botan.mp3", 3, -1);
  EXPECT_GT(sound, 0);
  EXPECT_EQ(LoadSoundMem("data/none.ogg", 3, -1), -1);
  EXPECT_EQ(PlaySoundMem(-1, DX_PLAYTYPE_BACK, TRUE), -1);
  PlaySoundMem(sound, DX_PLAYTYPE_LOOP, TRUE);
  EXPECT_TRUE(det::IsSoundPlaying(sound));
  StopSoundMem(sound);
  EXPECT_FALSE(det::IsSoundPlaying(sound));
  printfDx("read error\n");
  auto plays = det::CallsNamed("PlaySoundMem");
  // The refused play of handle -1 is recorded as well, so the real one is at index 1.
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[1].file, "data/効果音/botan.mp3");
  EXPECT_EQ(plays[1].args[1], DX_PLAYTYPE_LOOP);
  ASSERT_EQ(det::CallsNamed("printfDx").size(), 1u);
  EXPECT_EQ(det::CallsNamed("printfDx")[0].text, "read error\n");
  EXPECT_EQ(DeleteSoundMem(sound), 0);
  EXPECT_EQ(det::LiveSoundCount(), 0);
}

TEST_F(MachineTest, ClosingTheWindowFailsTheFrameCalls) {
  EXPECT_EQ(ProcessMessage(), 0);
  det::CloseWindow();
  EXPECT_NE(ProcessMessage(), 0);
  EXPECT_NE(ClearDrawScreen(), 0);
}

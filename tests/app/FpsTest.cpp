#include "AppFixture.h"
#include "app/Fps.h"

class FpsTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    det::EnableOffscreenRendering(false);
    ASSERT_EQ(det::WriteTestPicture("data/設定/数字.png", 220, 33), 0);
    ASSERT_EQ(DxLib_Init(), 0);
    det::AdvanceClock(50000);
    fps.Initialize();
  }
  Fps fps;
};

TEST_F(FpsTest, FramesAreHeldToFixedTargetsFromTheGroupStart) {
  fps.Wait();  // frame 0 of a fresh group starts it without waiting
  int start = GetNowCount();
  struct Case {
    int frame;
    int end;  // ms after the group start
  } cases[] = {{1, 16}, {2, 33}, {3, 50}, {30, 500}, {59, 983}, {60, 1000}, {61, 1016}};
  int frame = 1;
  for (const Case& c : cases) {
    for (; frame < c.frame; ++frame) fps.Wait();
    fps.Wait();
    ++frame;
    EXPECT_EQ(GetNowCount() - start, c.end) << "frame " << c.frame;
  }
}

TEST_F(FpsTest, ALateFrameIsNotWaitedForAndLaterTargetsStay) {
  fps.Wait();
  int start = GetNowCount();
  fps.Wait();
  det::AdvanceClock(40);  // frame 2 takes too long
  fps.Wait();
  EXPECT_EQ(GetNowCount() - start, 56);
  fps.Wait();
  EXPECT_EQ(GetNowCount() - start, 56);  // frame 3's target (50) has passed too
  fps.Wait();
  EXPECT_EQ(GetNowCount() - start, 66);
}

// The pacer's previous-frame time is shared by the whole process, so the very
// first group is measured in a fresh process.
TEST(FpsFirstGroup, FirstRateCoversTheWholeClockThenReadsSixty) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        SetPlatformMode(PlatformMode::Deterministic);
        det::Reset(1);
        DxLib_Init();
        det::AdvanceClock(100000);
        Fps fps;
        fps.Initialize();
        for (int i = 0; i < 60; ++i) fps.Wait();
        double first = fps.GetRate();
        for (int i = 0; i < 60; ++i) fps.Wait();
        double second = fps.GetRate();
        std::exit(first < 1.0 && first > 0.0 && second > 59.9 && second < 60.1 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(FpsTest, DrawShowsZeroUntilTheFirstGroupThenTheRate) {
  ASSERT_EQ(det::WriteTestPicture("data/設定/小数点.png", 8, 8), 0);
  Fps shown;  // reloads with the point picture present
  shown.Initialize();
  det::ClearCalls();
  shown.Draw();
  auto draws = det::CallsNamed("DrawGraph");
  ASSERT_EQ(draws.size(), 5u);
  EXPECT_EQ(draws[1].cell, 0);
  EXPECT_EQ(draws[2].cell, 0);
  EXPECT_EQ(draws[4].cell, 0);
  for (int i = 0; i < 120; ++i) shown.Wait();
  det::ClearCalls();
  shown.Draw();
  draws = det::CallsNamed("DrawGraph");
  ASSERT_EQ(draws.size(), 5u);
  // A group of exactly 1000 ms gives a rate a hair below 60, shown as 59.9.
  EXPECT_EQ(draws[1].cell, 5);
  EXPECT_EQ(draws[2].cell, 9);
  EXPECT_EQ(draws[3].file, "data/設定/小数点.png");
  EXPECT_EQ(draws[4].cell, 9);
}

#include "platform/sdl/MillisecondClock.h"

#include <gtest/gtest.h>

// The pacer relies on a sleep of n ms letting the clock read at least n more.
TEST(MillisecondClockTest, SleepAdvancesTheReadingByAtLeastTheAskedMilliseconds) {
  MillisecondClock clock;
  clock.Start();
  for (int ms : {1, 2, 5}) {
    const int before = clock.Now();
    clock.Sleep(ms);
    EXPECT_GE(clock.Now() - before, ms) << ms << " ms";
  }
}

TEST(MillisecondClockTest, SuspendedTimeIsLeftOutOfTheReading) {
  MillisecondClock clock;
  clock.Start();
  clock.Sleep(3);
  const int before = clock.Now();
  clock.AddSuspended(before);
  EXPECT_LE(clock.Now(), 1);
  EXPECT_GE(clock.Elapsed(), before);
}

// An assisted pace: the reading runs at half speed, so a sleep of n ms takes 2n real ones.
TEST(MillisecondClockTest, AnAssistedPaceSlowsTheReadingAndItsSleepsAlike) {
  MillisecondClock clock;
  clock.Start();
  clock.Sleep(4);
  clock.SetPace(50);
  const int before = clock.Now();
  const std::int64_t realBefore = clock.Elapsed();
  EXPECT_GE(before, 4);  // the reading goes on from where it stood
  clock.Sleep(10);
  EXPECT_GE(clock.Now() - before, 10);
  EXPECT_GE(clock.Elapsed() - realBefore, 20);
  EXPECT_EQ(clock.PacedAt(clock.Elapsed() + 100) - clock.PacedAt(clock.Elapsed()), 50);
}

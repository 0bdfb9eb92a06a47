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

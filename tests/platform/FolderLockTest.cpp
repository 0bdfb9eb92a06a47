#include "platform/files/FolderLock.h"
#include "support/ScratchTest.h"

using FolderLockTest = ScratchTest;

// A second holder, as a second game would be, finds the lock busy until the
// first lets go; a lock that cannot be made is a failure, not "busy".
TEST_F(FolderLockTest, ASecondHolderWaitsUntilTheFirstLetsGo) {
  {
    platform::FolderLock first("game.lock", 0);
    ASSERT_TRUE(first.Held()) << first.Failure();
    platform::FolderLock second("game.lock", 20);
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(second.Busy());
  }
  platform::FolderLock again("game.lock", 0);
  EXPECT_TRUE(again.Held());
  platform::FolderLock nowhere("no/such/folder/game.lock", 0);
  EXPECT_FALSE(nowhere.Held());
  EXPECT_FALSE(nowhere.Busy());
  EXPECT_EQ(nowhere.Failure(), "No such file or directory");
}

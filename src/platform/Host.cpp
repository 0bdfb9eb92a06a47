// Platform layer: host.
#include "platform/Host.h"

#include <cstdio>
#include <memory>
#include <thread>
#include <utility>

#include "platform/files/FolderLock.h"

namespace platform::host {

void RunFrames(std::function<bool()> step, std::function<void()> finish) {
  while (step()) {
  }
  finish();
}

void SleepUntil(std::chrono::steady_clock::time_point wake) { std::this_thread::sleep_until(wake); }

bool FocusWaitBlocks() { return true; }

void KeepPlayerFiles(const char*) {}

namespace {
// flock locks on files of the working folder (the player's folder).
constexpr const char* kFilesLock = "lumivane-files.lock";
constexpr const char* kGameLock = "lumivane-game.lock";
constexpr int kFilesLockPatienceMs = 250;
std::unique_ptr<FolderLock> filesLock;
}  // namespace

// True does not prove that the lock is held: a failure other than a busy lock also lets the caller
// write. The lock object stays in filesLock whatever the result, so UnlockPlayerFiles must follow
// a false as well.
bool LockPlayerFiles() {
  filesLock = std::make_unique<FolderLock>(kFilesLock, kFilesLockPatienceMs);
  if (filesLock->Held()) return true;
  std::fprintf(stderr, "lumivane: %s: %s\n", kFilesLock,
               filesLock->Busy() ? "another game is writing; not written now"
                                 : ("cannot lock (" + filesLock->Failure() + "); writing without it").c_str());
  return !filesLock->Busy();
}

void UnlockPlayerFiles() { filesLock.reset(); }

bool ClaimPlayerFolder() {
  // Made on the first call and asked again on later ones. It is never deleted, so the claim lasts
  // as long as the process, and the patience of 0 means no waiting for another game.
  static FolderLock* claim = new FolderLock(kGameLock, 0);  // held until the program ends
  return !claim->Busy();
}

}  // namespace platform::host

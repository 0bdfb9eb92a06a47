// Platform layer: file places.
#pragma once
// Locks in the player's folder, for two games started on one folder: each
// read, merge and replacement of a save or of the settings holds the folder's
// write lock, so neither game overwrites what the other just wrote; and a
// running game holds the folder's game lock, so a second one can tell.
// Desktop builds lock files with flock; another build may supply its own.

#include <string>

namespace platform {

class FolderLock {
 public:
  // Waits up to `patienceMs` for the lock on `path` (made when missing).
  // Without it, Held() is false and the caller goes on unprotected.
  FolderLock(const std::string& path, int patienceMs);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();
  bool Held() const { return fd >= 0; }
  // Not held because another process holds it (rather than a failure).
  bool Busy() const { return busy; }
  // Why the lock was not taken: "another holds it" or the system's reason.
  const std::string& Failure() const { return failure; }

 private:
  int fd = -1;
  bool busy = false;
  std::string failure;
};

}  // namespace platform

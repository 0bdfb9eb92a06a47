// Platform layer: file places.
#include "platform/files/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {
// Takes an exclusive flock by trying without blocking, sleeping between tries until the patience
// runs out. The open descriptor is the lock: it lives in `fd` until the destructor closes it.
constexpr int kPollMs = 2;
}  // namespace

FolderLock::FolderLock(const std::string& path, int patienceMs) {
  const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (file < 0) {
    failure = std::strerror(errno);
    return;
  }
  // The first try comes before any wait, so a patience of 0 tries once; 5 tries at 0, 2, 4 and 6
  // ms.
  for (int waited = 0;; waited += kPollMs) {
    if (flock(file, LOCK_EX | LOCK_NB) == 0) {
      fd = file;
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    if (waited >= patienceMs) {
      errno = EWOULDBLOCK;
      break;
    }
    usleep(kPollMs * 1000);
  }
  busy = errno == EWOULDBLOCK;
  failure = busy ? "another holds it" : std::strerror(errno);
  close(file);
}

FolderLock::~FolderLock() {
  if (fd >= 0) close(fd);  // closing releases the lock
}

}  // namespace platform

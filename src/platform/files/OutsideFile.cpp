// Platform layer: file places.
#include "platform/files/OutsideFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Closes the descriptor on every way out.
class OpenFile {
 public:
  explicit OpenFile(int descriptor) : fd(descriptor) {}
  // A copy would close the same descriptor a second time.
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (fd >= 0) close(fd);
  }
  int fd;
};

// Returns false so that a failing step can set its message and leave in one statement.
bool Refuse(std::string& error, const std::string& why) {
  error = why;
  return false;
}

// Reads errno, so it has to run before another call can change it.
std::string Reason() { return std::strerror(errno); }

}  // namespace

// Opens first, then checks the opened file's kind and size, then reads until the end. `text` is
// empty after every failure, so a partly read file is not handed out.
bool ReadOutsideFile(const std::string& path, std::size_t limit, std::string& text, std::string& error,
                     bool* missing) {
  text.clear();
  if (missing != nullptr) *missing = false;
  // Without O_NONBLOCK, opening a pipe would wait for a writer that may never come.
  const OpenFile file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.fd < 0) {
    if (missing != nullptr) *missing = errno == ENOENT;
    return Refuse(error, "cannot open: " + Reason());
  }
  struct stat info {};
  // Asking the descriptor rather than the path means the checks hold for the very file that is
  // read, even if the path is replaced meanwhile.
  if (fstat(file.fd, &info) != 0) return Refuse(error, "cannot open: " + Reason());
  if (S_ISDIR(info.st_mode)) return Refuse(error, "is a folder, not a file");
  if (!S_ISREG(info.st_mode)) return Refuse(error, "not a regular file");
  const std::string tooLarge = "too large (" + std::to_string(info.st_size) + " bytes; at most " +
                               std::to_string(limit) + " are read)";
  // The negative test comes first because the cast would turn such a size into a huge one.
  if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > limit) return Refuse(error, tooLarge);
  // The file may still grow while it is read: never past one byte over the limit.
  text.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == text.size()) {
      // A full buffer longer than the limit proves that too many bytes exist. With limit 100 and
      // size 60 the buffer starts at 61, grows to 101, and is refused once those are filled.
      if (text.size() > limit) {
        text.clear();
        return Refuse(error, "too large (it grew past " + std::to_string(limit) + " bytes)");
      }
      text.resize(std::min(limit + 1, text.size() * 2));
    }
    const ssize_t count = read(file.fd, text.data() + got, text.size() - got);
    // A signal interrupted the read before it got anything, so it is simply tried again.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      const std::string why = Reason();
      text.clear();
      return Refuse(error, "read failed: " + why);
    }
    if (count == 0) break;
    got += static_cast<std::size_t>(count);
  }
  // Cuts off the spare byte and whatever else the reads did not fill.
  text.resize(got);
  return true;
}

}  // namespace platform

// Platform layer: file places.
#include "platform/files/ChildProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts the running executable again as a child process and follows it by its id. The caller
// polls ChildExitCode with the id from StartThisProgram; the first answer other than -1 also
// collects the child, so asking again gives 127. StampOf is separate and compares files by size
// and time.
extern char** environ;

namespace platform {

int StartThisProgram(const std::vector<std::string>& arguments) {
  char self[4096];
  // readlink adds no terminator, so one byte is kept free for the one set below.
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return -1;
  self[length] = '\0';
  std::vector<char*> argv;
  argv.push_back(self);
  for (const std::string& word : arguments) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  // posix_spawn returns the error number itself, so 0 means the child was started.
  const int failed = posix_spawn(&child, self, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? static_cast<int>(child) : -1;
}

void YieldToOthers() {
  if (nice(10) == -1) {
    // Already as low as it goes, or not allowed: the work runs all the same.
  }
}

int ChildExitCode(int child) {
  int status = 0;
  const pid_t done = waitpid(static_cast<pid_t>(child), &status, WNOHANG);
  if (done == 0) return -1;
  if (done < 0) return 127;  // not ours, or already collected
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child ended by signal 9 gives 137.
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 127;
}

FileStamp StampOf(const std::string& path) {
  struct stat info {};
  // A folder or other non-regular file gets the same empty stamp as a missing one.
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  return {true, static_cast<std::int64_t>(info.st_size),
          static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

}  // namespace platform

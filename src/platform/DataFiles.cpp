// Platform layer: facade.
// Data files read byte by byte, and the save and settings files.

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/files/FilePath.h"
#include "platform/Host.h"
#include "platform/Machine.h"
#include "platform/Platform.h"

using platform::TheMachine;

namespace {

// A handle is its slot's index plus one, so 0 is free to mean "no file": with two slots, handle 2
// reads files[1] and handle 3 gives null. A closed slot gives null too.
std::FILE* DataFile(int handle) {
  auto& files = TheMachine().dataFiles;
  if (handle <= 0 || handle > static_cast<int>(files.size())) return nullptr;
  return files[handle - 1];
}

// Bounds FollowLinks, so links that point at each other end in ELOOP rather than an endless loop.
constexpr int kMaxLinkHops = 40;
constexpr mode_t kNewFileMode = 0666;  // less the umask, like any file the player makes
constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr const char* kTemporaryTag = ".tmp";

// Sets errno so that Report prints a reason for failures that no system call produced, the
// injected ones included.
bool Fail(int error) {
  errno = error;
  return false;
}

// "saves/a.dat" gives "saves", "/a.dat" gives "/" and a bare "a.dat" gives ".", so the result can
// always be opened or joined with a slash.
std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// One write may take fewer bytes than asked, so the loop moves on by what was taken. An
// interrupted call is tried again; a result of 0 counts as failure, since repeating it might never
// end.
bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
  if (TheMachine().fileFaults.write) return Fail(EIO);
  while (size > 0) {
    ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool SyncFile(int fd) { return TheMachine().fileFaults.fileSync ? Fail(EIO) : fsync(fd) == 0; }

bool Rename(const std::string& from, const std::string& to) {
  if (TheMachine().fileFaults.rename) return Fail(EIO);
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// The rename is only durable once the folder itself is on disk.
bool SyncFolder(const std::string& folder) {
  if (TheMachine().fileFaults.folderSync) return Fail(EIO);
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // EINVAL: the file system cannot sync a folder, so there is nothing more to do.
  const bool synced = fsync(fd) == 0 || errno == EINVAL;
  // close may change errno, and the caller reports the reason the sync failed.
  const int syncErrno = errno;
  close(fd);
  errno = syncErrno;
  return synced;
}

// Follows symbolic links to the file they finally name (which may not exist
// yet), so that a save the player linked elsewhere is written there and the
// link stays. False on a loop or an unreadable link.
bool FollowLinks(std::string& path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    // A path that does not exist, or is no link, is where the chain ends, so both count as
    // success.
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    char link[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), link, sizeof link - 1);
    if (length <= 0) return false;
    const std::string next(link, static_cast<std::size_t>(length));
    // A relative link counts from the folder that holds it: "/a/save" linked to "../b/save"
    // becomes "/a/../b/save".
    path = next[0] == '/' ? next : FolderOf(path) + "/" + next;
  }
  return Fail(ELOOP);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Temporaries are named "<file>.tmp<pid>-<n>", so a leftover tells which
// process made it and whether that process is still running.
std::string TemporaryFor(const std::string& target) {
  static unsigned counter = 0;
  return target + kTemporaryTag + std::to_string(getpid()) + "-" + std::to_string(++counter);
}

// For "123-4" the number read is 123, and the dash must follow it. Our own pid counts as not
// running, so a leftover from an earlier process with the same pid can go; the clean-up must
// therefore not run in the middle of a write of ours.
bool MadeByARunningProcess(const std::string& suffix) {
  char* end = nullptr;
  const long pid = std::strtol(suffix.c_str(), &end, 10);
  if (end == suffix.c_str() || *end != '-' || pid <= 0 || pid == getpid()) return false;
  // Signal 0 delivers nothing and only checks the process; EPERM means that it exists but belongs
  // to another user.
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

void Report(const char* path, const char* what) {
  std::fprintf(stderr, "lumivane: %s: %s: %s\n", path, what, std::strerror(errno));
}

}  // namespace

int FileRead_open(const char* path, int) {
  const int handle = FileRead_openOptional(path);
  if (handle == 0) platform::NoteFailedLoad("data file", path);
  return handle;
}

// Takes the lowest free slot before growing the list, so a handle can come back for a different
// file and must not be used after its close.
int FileRead_openOptional(const char* path) {
  if (path == nullptr) return 0;
  std::FILE* file = std::fopen(platform::ResolvePath(path).c_str(), "rb");
  if (file == nullptr) return 0;
  auto& files = TheMachine().dataFiles;
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i] == nullptr) {
      files[i] = file;
      return static_cast<int>(i) + 1;
    }
  }
  files.push_back(file);
  return static_cast<int>(files.size());
}

// Gives 0 to 255 for a byte; the end of the file, a read error and a bad handle all give -1.
int FileRead_getc(int handle) {
  std::FILE* file = DataFile(handle);
  if (file == nullptr) return -1;
  int c = std::fgetc(file);
  return c == EOF ? -1 : c;
}

int FileRead_close(int handle) {
  std::FILE* file = DataFile(handle);
  if (file == nullptr) return -1;
  std::fclose(file);
  // The slot is emptied, not erased, because erasing would shift the handles of the files behind
  // it.
  TheMachine().dataFiles[handle - 1] = nullptr;
  return 0;
}

// Returns the bytes read, at most `size`, so a full buffer may mean that the file goes on. A file
// that cannot be opened gives -1 without a message, while a failed read gives kReadFailed, which
// lets callers tell the two apart.
int ReadSmallFile(const char* path, void* buffer, std::size_t size) {
  if (path == nullptr || (buffer == nullptr && size > 0)) return -1;
  std::FILE* file = std::fopen(platform::ResolvePath(path).c_str(), "rb");
  if (file == nullptr) return -1;
  errno = 0;
  std::size_t count = size == 0 ? 0 : std::fread(buffer, 1, size, file);
  // errno was cleared before the read, so a value here belongs to it; EIO stands in when none was
  // set.
  int readErrno = std::ferror(file) == 0 ? 0 : (errno != 0 ? errno : EIO);
  const int failsAfter = TheMachine().fileFaults.readFailsAfter;
  // A negative setting turns this off; with 10, a read of 10 or more bytes fails and one of 9 does
  // not.
  if (failsAfter >= 0 && count >= static_cast<std::size_t>(failsAfter)) readErrno = EIO;
  std::fclose(file);
  if (readErrno == 0) return static_cast<int>(count);
  std::fprintf(stderr, "lumivane: %s: read failed: %s\n", path, std::strerror(readErrno));
  errno = readErrno;
  return kReadFailed;
}

void RemoveStaleTemporaries(const char* path) {
  if (path == nullptr || *path == '\0') return;
  std::string target = platform::ResolvePath(path);
  // The writer puts its temporaries beside the file the links finally name, so the search has to
  // start there too.
  if (!FollowLinks(target)) return;
  const std::string prefix = NameOf(target) + kTemporaryTag;
  const std::string folder = FolderOf(target);
  DIR* entries = opendir(folder.c_str());
  if (entries == nullptr) return;
  while (const dirent* entry = readdir(entries)) {
    const std::string name = entry->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    if (MadeByARunningProcess(name.substr(prefix.size()))) continue;
    unlink((folder + "/" + name).c_str());
  }
  closedir(entries);
}

// The content goes to a temporary in the target's own folder, is synced and then renamed over the
// target, so a reader finds the old file or the whole new one. The same folder matters because a
// rename cannot cross file systems. On -1 the target is unchanged.
int WriteFileAtomically(const char* path, const void* data, std::size_t size) {
  if (path == nullptr || *path == '\0' || (data == nullptr && size > 0)) return -1;
  std::string target = platform::ResolvePath(path);
  if (!FollowLinks(target)) {
    Report(path, "cannot follow the link");
    return -1;
  }
  struct stat old {};
  const bool exists = stat(target.c_str(), &old) == 0;
  // A rename needs write permission on the folder, not on the file, so without this check it would
  // replace a read-only file.
  if (exists && (old.st_mode & kAnyWrite) == 0) {
    errno = EACCES;
    Report(path, "not written");  // the player made it read-only: keep it as it is
    return -1;
  }
  const std::string temporary = TemporaryFor(target);
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
  if (fd < 0) {
    Report(path, "cannot create a temporary file");
    return -1;
  }
  // The rename puts a new file in the old one's place, so the old permission bits are copied
  // first.
  bool ok = (!exists || fchmod(fd, old.st_mode & 07777) == 0) &&
            WriteAll(fd, static_cast<const unsigned char*>(data), size) && SyncFile(fd);
  // close stands on the left so that it runs even after a failed write; its own error also stops
  // the rename.
  ok = (close(fd) == 0) && ok;
  if (!ok || !Rename(temporary, target)) {
    Report(path, "not written");
    unlink(temporary.c_str());
    return -1;
  }
  platform::host::KeepPlayerFiles(target.c_str());
  if (!SyncFolder(FolderOf(target))) {
    Report(path, "written, but its folder could not be synced");
    // The new content is already in place here, so this must differ from -1.
    return kWrittenNotSynced;
  }
  return 0;
}

namespace {
bool filesLocked = false;  // a lock nested in another of this program shares the outer one
}  // namespace

PlayerFilesLock::PlayerFilesLock() {
  if (filesLocked) return;
  mayWrite = platform::host::LockPlayerFiles();
  owner = filesLocked = mayWrite;
  // The host keeps its lock object even after a refusal, and the destructor skips a non-owner, so
  // it is dropped here.
  if (!mayWrite) platform::host::UnlockPlayerFiles();
}

// Only the owner releases, so the outermost lock has to outlive those nested in it.
PlayerFilesLock::~PlayerFilesLock() {
  if (!owner) return;
  platform::host::UnlockPlayerFiles();
  filesLocked = false;
}

bool ClaimPlayerFolder() { return platform::host::ClaimPlayerFolder(); }

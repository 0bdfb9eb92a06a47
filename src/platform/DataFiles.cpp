// Data files read byte by byte, and the save and settings files.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/FilePath.h"
#include "platform/Machine.h"
#include "platform/Platform.h"

using platform::TheMachine;

namespace {

std::FILE* DataFile(int handle) {
  auto& files = TheMachine().dataFiles;
  if (handle <= 0 || handle > static_cast<int>(files.size())) return nullptr;
  return files[handle - 1];
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
  while (size > 0) {
    ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// The rename is only durable once the folder itself is on disk.
void SyncFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

int FileRead_open(const char* path, int) {
  const int handle = FileRead_openOptional(path);
  if (handle == 0) platform::NoteFailedLoad("data file", path);
  return handle;
}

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
  TheMachine().dataFiles[handle - 1] = nullptr;
  return 0;
}

int ReadSmallFile(const char* path, void* buffer, std::size_t size) {
  if (path == nullptr || (buffer == nullptr && size > 0)) return -1;
  std::FILE* file = std::fopen(platform::ResolvePath(path).c_str(), "rb");
  if (file == nullptr) return -1;
  std::size_t count = size == 0 ? 0 : std::fread(buffer, 1, size, file);
  std::fclose(file);
  return static_cast<int>(count);
}

int WriteFileAtomically(const char* path, const void* data, std::size_t size) {
  if (path == nullptr || *path == '\0' || (data == nullptr && size > 0)) return -1;
  std::string target = platform::ResolvePath(path);
  std::string folder = FolderOf(target);
  std::string temporary = target + ".tmpXXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) return -1;
  bool ok = fchmod(fd, 0644) == 0 && WriteAll(fd, static_cast<const unsigned char*>(data), size) &&
            fsync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  if (!ok || std::rename(temporary.c_str(), target.c_str()) != 0) {
    unlink(temporary.c_str());
    return -1;
  }
  SyncFolder(folder);
  return 0;
}

// Platform layer: file places.
#include "platform/files/PlayerFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Works out the player's folder from two environment values and moves the process into it.
// PlayerFolder gives an empty string when neither value is usable, and EnterFolder turns that into
// an error. The working folder belongs to the whole process, so relative paths resolve differently
// once EnterFolder succeeds.
constexpr const char* kGameFolder = "lumivane";
constexpr const char* kDefaultDataHome = ".local/share";

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

}  // namespace

std::string PlayerFolderFor(const char* xdgDataHome, const char* home) {
  // "/home/a/data" gives "/home/a/data/lumivane"; a relative value is passed over and `home` is
  // tried.
  if (IsAbsolute(xdgDataHome)) return (fs::path(xdgDataHome) / kGameFolder).lexically_normal().string();
  if (IsAbsolute(home)) return (fs::path(home) / kDefaultDataHome / kGameFolder).lexically_normal().string();
  return "";
}

std::string PlayerFolder() { return PlayerFolderFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

bool EnterFolder(const std::string& folder, std::string& error) {
  if (folder.empty()) {
    error = "lumivane: no folder for the save files: set HOME or XDG_DATA_HOME to an absolute folder";
    return false;
  }
  std::error_code created;
  fs::create_directories(folder, created);
  // A folder that already exists is no error. If creation failed, chdir is not tried and errno is
  // not the source of the message.
  if (created || chdir(folder.c_str()) != 0) {
    const int code = created ? created.value() : errno;
    error = "lumivane: cannot use the folder " + folder + " for the save files: " + std::strerror(code);
    return false;
  }
  return true;
}

bool PathExists(const char* path) {
  return path != nullptr && access(path, F_OK) == 0;
}

}  // namespace platform

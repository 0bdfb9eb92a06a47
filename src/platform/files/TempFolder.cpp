// Platform layer: file places.
#include "platform/files/TempFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// Makes a uniquely named folder and deletes it with its contents on destruction, unless KeepAs
// moved it away. An empty `path` means there is no folder to own, and then Link, Write, Enter and
// KeepAs return false. Leave runs before the folder is moved or removed, to take the process back
// to where it was before Enter.
TempFolder::TempFolder(const std::string& prefix) {
  std::error_code error;
  std::string pattern = (fs::temp_directory_path(error) / (prefix + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) != nullptr) path = pattern;
}

bool TempFolder::Link(const std::string& name, const std::string& target) {
  if (path.empty()) return false;
  std::error_code error;
  // The target is made absolute because a relative link would be resolved from inside this folder.
  fs::create_directory_symlink(fs::absolute(target, error), fs::path(path) / name, error);
  return !error;
}

bool TempFolder::Write(const std::string& name, const void* bytes, std::size_t size) {
  if (path.empty()) return false;
  std::ofstream out(fs::path(path) / name, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

bool TempFolder::Enter() {
  if (path.empty()) return false;
  std::error_code error;
  // Only the first Enter notes the way back; a second one would otherwise note this folder itself.
  if (previousDir.empty()) previousDir = fs::current_path(error).string();
  return chdir(path.c_str()) == 0;
}

void TempFolder::Leave() {
  if (!previousDir.empty() && chdir(previousDir.c_str()) != 0) {
    // Nothing sensible to do: the run is over either way.
  }
  previousDir.clear();
}

bool TempFolder::KeepAs(const std::string& target) {
  Leave();
  if (path.empty()) return false;
  std::error_code error;
  if (fs::exists(target, error)) return false;
  fs::rename(path, target, error);
  if (error) {  // another file system: copy, links as links
    error.clear();
    fs::copy(path, target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (error) return false;
    fs::remove_all(path, error);
  }
  // With `path` empty the destructor has nothing to delete, so the kept folder stays.
  path.clear();
  return true;
}

TempFolder::~TempFolder() {
  Leave();
  std::error_code error;
  // Links are deleted as links, so the folders they point to are left alone.
  if (!path.empty()) fs::remove_all(path, error);
}

// Platform layer: file places.
#include "platform/files/FilePath.h"

#include <iconv.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace platform {

namespace {

// Turns the names the game uses into names the file system can open. MapDataPath swaps a leading
// "data/" for the folder stored by SetDataFolder, and ResolvePath adds the second try in code page
// 932. The stored folder is one static string shared by the whole process, so a change affects
// every later lookup.
constexpr char kDataPrefix[] = "data/";
// sizeof counts the terminator: 6 - 1 leaves the 5 characters compared and skipped.
constexpr std::size_t kDataPrefixLength = sizeof kDataPrefix - 1;

std::string& DataFolder() {
  static std::string folder;
  return folder;
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

bool IsAscii(const std::string& text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

}  // namespace

std::string ToCodePage932(const std::string& text) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return "";
  // A code page 932 character takes at most two bytes, so this is ample, and the extra 4 keep the
  // buffer non-empty for empty text.
  std::vector<char> out(text.size() * 2 + 4);
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (done == static_cast<size_t>(-1) || inLeft != 0) return "";
  return std::string(out.data(), out.size() - outLeft);
}

void SetDataFolder(const std::string& folder) { DataFolder() = folder; }

std::string AbsolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char here[4096];
  if (getcwd(here, sizeof here) == nullptr) return path;
  return std::string(here) + "/" + path;
}

std::string DataFolderInUse() { return DataFolder().empty() ? "data" : DataFolder(); }

std::string MapDataPath(const char* path) {
  if (path == nullptr) return "";
  const std::string& folder = DataFolder();
  // With the folder "/x", "data/a.csv" becomes "/x/a.csv", while "data" without the slash stays as
  // it is.
  if (folder.empty() || std::strncmp(path, kDataPrefix, kDataPrefixLength) != 0) return path;
  return folder + "/" + (path + kDataPrefixLength);
}

std::string ResolvePath(const char* path) {
  if (path == nullptr) return "";
  std::string given = MapDataPath(path);
  // An ASCII name has the same bytes in both encodings, so a second try would find nothing new.
  if (Exists(given) || IsAscii(path)) return given;
  std::string legacy = ToCodePage932(path);
  if (legacy.empty()) return given;
  // The name is converted before it is mapped, so the data folder's own name is not re-encoded.
  legacy = MapDataPath(legacy.c_str());
  return Exists(legacy) ? legacy : given;
}

}  // namespace platform

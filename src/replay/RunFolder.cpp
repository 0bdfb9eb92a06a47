#include "replay/RunFolder.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "menus/StateFile.h"
#include "stage/Geometry.h"

namespace fs = std::filesystem;

namespace {

void WriteInts(const fs::path& file, const std::vector<std::int32_t>& values) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (std::int32_t v : values) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16),
                                    static_cast<unsigned char>(v >> 24)};
    out.write(reinterpret_cast<const char*>(bytes), 4);
  }
}

}  // namespace

RunFolder::RunFolder(const std::string& dataDir, int slot,
                             const std::vector<int>& clearedStages, const std::vector<int>& settings) {
  std::error_code error;
  previousDir = fs::current_path(error).string();
  std::string pattern = (fs::temp_directory_path(error) / "lumivane-run-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return;
  path = pattern;
  fs::create_directory_symlink(fs::absolute(dataDir, error), fs::path(path) / "data", error);
  if (error) return;
  for (int i = 0; i < 5; ++i) {
    std::vector<std::int32_t> flags(geo::kStageCount, 0);
    if (i == slot) {
      for (int stage : clearedStages) {
        if (stage >= 1 && stage <= geo::kStageCount) flags[stage - 1] = 1;
      }
    }
    WriteInts(fs::path(path) / ("save" + std::to_string(i + 1) + ".dat"), flags);
  }
  std::vector<std::int32_t> state(std::begin(Setting::kDefaults), std::end(Setting::kDefaults));
  if (settings.size() == Setting::kCount) state.assign(settings.begin(), settings.end());
  WriteInts(fs::path(path) / "state.dat", state);
  ok = chdir(path.c_str()) == 0;
}

void RunFolder::Leave() {
  if (!previousDir.empty() && chdir(previousDir.c_str()) != 0) {
    // Nothing sensible to do: the run is over either way.
  }
  previousDir.clear();
}

bool RunFolder::KeepAs(const std::string& target) {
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
  path.clear();
  return true;
}

RunFolder::~RunFolder() {
  Leave();
  std::error_code error;
  if (!path.empty()) fs::remove_all(path, error);
}

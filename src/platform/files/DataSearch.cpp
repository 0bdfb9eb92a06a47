// Platform layer: file places.
#include "platform/files/DataSearch.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/files/FilePath.h"

#ifndef LUMIVANE_DATA_FROM_BINARY
// Builds a list of candidate folders in order of preference and settles on the first that holds
// the marker file. SearchDataForThisProgram collects the process's own inputs, DataPlaces turns
// them into the list, and SearchData walks it. The resulting DataSearch also keeps the places
// tried, from which NoDataMessage writes its text when `folder` stayed empty.
#define LUMIVANE_DATA_FROM_BINARY "../share/lumivane/data"
#endif

namespace fs = std::filesystem;

namespace platform {

namespace {

// Read first at every start, so a folder without it cannot be the data.
constexpr const char* kMarkerFile = "ステージ選択/曲番号.csv";
constexpr const char* kEnvironmentName = "LUMIVANE_DATA";

std::string Absolute(const std::string& folder) {
  std::error_code error;
  // The folder need not exist. The ".." steps are removed by text alone:
  // "/usr/bin/../share/lumivane/data" becomes "/usr/share/lumivane/data".
  const fs::path path = fs::absolute(folder, error);
  return error ? folder : path.lexically_normal().string();
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

void Add(std::vector<DataPlace>& places, const std::string& folder, const char* source) {
  if (!folder.empty()) places.push_back({Absolute(folder), source});
}

std::string BinaryFolder() {
  std::error_code error;
  const fs::path binary = fs::read_symlink("/proc/self/exe", error);
  // An empty result makes DataPlaces leave this place out.
  return error ? "" : binary.parent_path().string();
}

std::string WorkingFolder() {
  std::error_code error;
  const fs::path folder = fs::current_path(error);
  return error ? "" : folder.string();
}

}  // namespace

std::vector<DataPlace> DataPlaces(const std::string& option, const char* environment,
                                  const std::string& workingFolder, const std::string& binaryFolder) {
  std::vector<DataPlace> places;
  // Returning here means a wrong --data is reported instead of being hidden by data found
  // elsewhere.
  if (!option.empty()) {
    Add(places, option, "--data");
    return places;
  }
  if (environment != nullptr) Add(places, environment, "$LUMIVANE_DATA");
  // The test must come before the join: an empty working folder would otherwise become "/data",
  // which Add would accept.
  if (!workingFolder.empty()) Add(places, workingFolder + "/data", "the working folder");
  if (!binaryFolder.empty()) Add(places, binaryFolder + "/" + LUMIVANE_DATA_FROM_BINARY, "the installed data");
  return places;
}

bool HoldsData(const std::string& folder) {
  const std::string marker = folder + "/" + kMarkerFile;
  if (Exists(marker)) return true;
  // Only the marker's name is converted; the folder's own name stays as it was given.
  const std::string legacy = ToCodePage932(kMarkerFile);
  return !legacy.empty() && Exists(folder + "/" + legacy);
}

DataSearch SearchData(const std::vector<DataPlace>& places) {
  DataSearch search;
  for (const DataPlace& place : places) {
    // Noted before the test, so `looked` ends with the folder that was chosen, and places after it
    // are not listed.
    search.looked.push_back(place);
    if (HoldsData(place.folder)) {
      search.folder = place.folder;
      search.source = place.source;
      break;
    }
  }
  return search;
}

DataSearch SearchDataForThisProgram(const std::string& option) {
  return SearchData(DataPlaces(option, std::getenv(kEnvironmentName), WorkingFolder(), BinaryFolder()));
}

std::string NoDataMessage(const DataSearch& search) {
  std::string text = "lumivane: the game's data folder was not found; looked in:\n";
  for (const DataPlace& place : search.looked) text += "  " + place.folder + " (" + place.source + ")\n";
  text += "Name the folder with --data DIR or the environment variable LUMIVANE_DATA.\n";
  return text;
}

}  // namespace platform

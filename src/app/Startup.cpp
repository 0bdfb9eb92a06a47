/*
 * Runs the start-up steps in order: the data search, entry into the player's folder, then creation
 * of the missing files.
 */
#include "app/Startup.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FirstStart.h"
#include "platform/files/DataSearch.h"
#include "platform/files/FilePath.h"
#include "platform/files/PlayerFolder.h"

bool PrepareForPlayer(const CommandLine& line) {
  const platform::DataSearch search = platform::SearchDataForThisProgram(line.dataFolder);
  if (search.folder.empty()) {
    std::fputs(platform::NoDataMessage(search).c_str(), stderr);
    return false;
  }
  const std::string folder = platform::PlayerFolder();
  std::string error;
  if (!platform::EnterFolder(folder, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  platform::SetDataFolder(search.folder);
  std::vector<std::string> failed;
  const std::vector<std::string> created = CreateMissingPlayerFiles(failed);
  // A file that could not be created is reported but does not stop the start.
  for (const std::string& name : failed) {
    std::fprintf(stderr, "lumivane: cannot create %s/%s\n", folder.c_str(), name.c_str());
  }
  if (line.verbose) {
    std::printf("data: %s (%s)\n", search.folder.c_str(), search.source.c_str());
    std::printf("saves and settings: %s\n", folder.c_str());
    for (const std::string& name : created) std::printf("created: %s\n", name.c_str());
    // Output to a pipe or file is buffered, so without the flush these lines could appear only
    // much later.
    std::fflush(stdout);
  }
  return true;
}

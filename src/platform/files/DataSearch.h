// Platform layer: file places.
#pragma once
// Finds the game's data folder. The places, in order: the --data option, the
// LUMIVANE_DATA environment variable, "data" in the working folder, and the
// installed data beside the program (LUMIVANE_DATA_FROM_BINARY, relative to
// the folder of the running binary, so a moved install still finds it). A
// folder counts when it holds the stage table read at start.

#include <string>
#include <vector>

namespace platform {

struct DataPlace {
  std::string folder;  // absolute
  std::string source;  // how it was named, for messages: "--data", "$LUMIVANE_DATA", ...
};

struct DataSearch {
  std::vector<DataPlace> looked;  // every place tried, in order
  std::string folder;             // the one used; empty when none holds the data
  std::string source;
};

// The places to try. An explicit `option` is the only place: a player who
// names a folder means that one. Empty or null inputs add no place.
std::vector<DataPlace> DataPlaces(const std::string& option, const char* environment,
                                  const std::string& workingFolder, const std::string& binaryFolder);

// Tries the places in order.
DataSearch SearchData(const std::vector<DataPlace>& places);

// The places of this process: its option, environment, working folder and binary.
DataSearch SearchDataForThisProgram(const std::string& option);

// True when `folder` holds the game's data.
bool HoldsData(const std::string& folder);

// One message that names every place looked at.
std::string NoDataMessage(const DataSearch& search);

}  // namespace platform

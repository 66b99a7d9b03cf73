#pragma once
// Where the program's own data files (its help file) are found when the start
// directory has none.
#include <string>
#include <vector>

namespace orvk20::platform {

// In the order they are tried: ORVK20_DATA when set, then the data folder
// beside the executable's folder (../share/orvk20), which a build tree and
// every installation, in any prefix, have alike.
std::vector<std::string> data_folders_from_environment();

}  // namespace orvk20::platform

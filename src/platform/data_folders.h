#pragma once
// Where the program's own data files (its help file) are found when the start
// directory has none.
#include <string>
#include <vector>

namespace orvk20::platform {

// In the order they are tried: ORVK20_DATA when set (a build tree sets it to
// its own data folder), the folder the program was installed with, and
// share/orvk20 beside the folder of the executable (an installation moved
// elsewhere as a whole).
std::vector<std::string> data_folders_from_environment();

}  // namespace orvk20::platform

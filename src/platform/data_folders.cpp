/*
 * Lists the candidate data folders without checking that they exist.
 */
#include "platform/data_folders.h"

#include <cstdlib>
#include <filesystem>

namespace orvk20::platform {

std::vector<std::string> data_folders_from_environment() {
  std::vector<std::string> folders;
  if (const char* data = std::getenv("ORVK20_DATA"); data && *data) folders.emplace_back(data);
  folders.emplace_back(ORVK20_DATADIR);
  std::error_code ec;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Drops the file name and its folder: /opt/x/bin/prog gives /opt/x/share/orvk20.
  if (!ec) folders.push_back((executable.parent_path().parent_path() / "share" / "orvk20").string());
  return folders;
}

}  // namespace orvk20::platform

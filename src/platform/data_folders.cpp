/*
 * Builds the list of fallback data folders from the environment and the running executable's own
 * location, leaving out whichever source gives nothing.
 */
#include "platform/data_folders.h"

#include <cstdlib>
#include <filesystem>

namespace orvk20::platform {

std::vector<std::string> data_folders_from_environment() {
  std::vector<std::string> folders;
  if (const char* data = std::getenv("ORVK20_DATA"); data && *data) folders.emplace_back(data);
  std::error_code ec;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  // The folding is purely textual, so the folder need not exist.
  if (!ec) folders.push_back((executable.parent_path() / ORVK20_DATA_FROM_BIN).lexically_normal().string());
  return folders;
}

}  // namespace orvk20::platform

#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/host_files.h"

namespace orvk20::platform {

namespace fs = std::filesystem;

bool HostFiles::keep_copy(std::string_view folder, std::string_view name, std::span<const std::uint8_t> bytes) {
  const fs::path name_path(name);
  if (name.empty() || name_path.has_parent_path() || name_path.filename() != name_path || name == "." || name == "..") {
    return false;
  }
  std::error_code ec;
  const fs::path directory = fs::path(drives_.start_directory()) / fs::path(folder);
  fs::create_directories(directory, ec);
  if (ec) return false;
  return replace_file((directory / name_path).string(), bytes) == 0;
}

}  // namespace orvk20::platform

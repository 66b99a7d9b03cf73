#include <filesystem>
#include <fstream>

#include "platform/host_files.h"

namespace orvk20::platform {

namespace fs = std::filesystem;

bool HostFiles::keep_copy(std::string_view folder, std::string_view name, std::span<const std::uint8_t> bytes) {
  const fs::path name_path(name);
  if (name.empty() || name_path.has_parent_path() || name_path.filename() != name_path) return false;
  std::error_code ec;
  const fs::path directory = fs::path(drives_.start_directory()) / fs::path(folder);
  fs::create_directories(directory, ec);
  if (ec) return false;
  const fs::path target = directory / name_path;
  const fs::path partial = directory / ("." + std::string(name) + ".tmp");
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      fs::remove(partial, ec);
      return false;
    }
  }
  // A half-written copy never carries the real name.
  fs::rename(partial, target, ec);
  if (!ec) return true;
  fs::remove(partial, ec);
  return false;
}

}  // namespace orvk20::platform

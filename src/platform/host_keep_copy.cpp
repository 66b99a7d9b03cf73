/*
 * Saves bytes under a plain host file name in a folder joined to the start directory, creating the
 * folder when needed. It returns an empty string on success and a message otherwise.
 */
#include <cstring>
#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/host_files.h"

namespace orvk20::platform {

namespace fs = std::filesystem;

std::string HostFiles::keep_copy(std::string_view folder, std::string_view name, std::span<const std::uint8_t> bytes) {
  const fs::path name_path(name);
  if (name.empty() || name_path.has_parent_path() || name_path.filename() != name_path || name == "." || name == "..") {
    return std::string(name) + ": not a plain file name";
  }
  std::error_code ec;
  const fs::path directory = fs::path(drives_.start_directory()) / fs::path(folder);
  // Looking at the link itself first means that a dangling link is refused here too, before
  // create_directories meets it.
  if (fs::exists(fs::symlink_status(directory, ec)) && !fs::is_directory(directory, ec))
    return std::string(folder) + " is not a folder";
  fs::create_directories(directory, ec);
  if (ec) return std::string(folder) + ": " + ec.message();
  const int error = replace_file((directory / name_path).string(), bytes);
  return error == 0 ? std::string() : std::string(folder) + ": " + std::strerror(error);
}

}  // namespace orvk20::platform

/*
 * Writes a block of bytes as a named file in a folder resolved against the drives' start
 * directory, making the folder when it is missing. The name is checked first, then the folder, and
 * only after both is anything created or written, so a refused request leaves the disk as it was.
 * A failure's text begins with the name or folder at fault.
 */
#include <algorithm>
#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/host_files.h"

namespace orvk20::platform {

namespace fs = std::filesystem;

namespace {
// Both paths canonical.
bool lies_within(const fs::path& folder, const fs::path& path) {
  // Compares whole path components, so /a/b holds itself and /a/b/c, but not /a/bc.
  return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}
}  // namespace

Outcome HostFiles::keep_copy(std::string_view folder, std::string_view name, std::span<const std::uint8_t> bytes) {
  const fs::path name_path(name);
  if (name.empty() || name_path.has_parent_path() || name_path.filename() != name_path || name == "." || name == "..") {
    return Outcome::failed(std::string(name) + ": not a plain file name");
  }
  std::error_code ec;
  const fs::path start(drives_.start_directory());
  fs::path directory = start / fs::path(folder);
  const fs::file_status entry = fs::symlink_status(directory, ec);
  // The entry's status is that of a link itself, while is_directory() follows it: a dangling link
  // is refused here, and a missing folder passes on to be created.
  if (fs::exists(entry) && !fs::is_directory(directory, ec))
    return Outcome::failed(std::string(folder) + " is not a folder");
  // The copies stay in the start folder: a link may lead within it, never out of it.
  if (fs::is_symlink(entry)) {
    std::error_code target_error, start_error;
    const fs::path target = fs::canonical(directory, target_error);
    const fs::path base = fs::canonical(start, start_error);
    if (target_error || start_error || !lies_within(base, target)) {
      return Outcome::failed(std::string(folder) + " links out of the start folder");
    }
    directory = target;
  }
  fs::create_directories(directory, ec);
  if (ec) return Outcome::failed(std::string(folder) + ": " + ec.message(), ec.value());
  const Outcome kept = replace_file((directory / name_path).string(), bytes);
  if (!kept) return Outcome::failed(std::string(folder) + ": " + kept.reason(), kept.code());
  return {};
}

}  // namespace orvk20::platform

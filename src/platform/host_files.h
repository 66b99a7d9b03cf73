#pragma once
// Files on the host file system, reached through DOS paths and the drive map.
#include <functional>
#include <string>

#include "platform/drive_map.h"
#include "platform/files.h"

namespace orvk20::platform {

class HostFiles : public Files {
 public:
  explicit HostFiles(DriveMap drives);

  std::optional<std::string> host_path(std::string_view dos_path) const override;
  ReadResult read(std::string_view dos_path, std::size_t max_bytes) override;
  int write(std::string_view dos_path, std::span<const std::uint8_t> bytes) override;
  FreeSpace free_space(std::string_view dos_directory) override;
  bool keep_copy(std::string_view folder, std::string_view name, std::span<const std::uint8_t> bytes) override;

  const DriveMap& drives() const { return drives_; }

 private:
  // Resolves the path and runs the operation on the host path; carries out
  // the critical-error handler's answer. The operation returns a DOS code.
  int attempt(std::string_view dos_path, const std::function<int(const std::string&)>& operation);

  DriveMap drives_;
};

}  // namespace orvk20::platform

#pragma once
// Files on the host file system, reached through DOS paths and the drive map.
#include "platform/drive_map.h"
#include "platform/files.h"

namespace orvk20::platform {

class HostFiles : public Files {
 public:
  explicit HostFiles(DriveMap drives);

  std::optional<std::string> host_path(std::string_view dos_path) const override;
  ReadResult read(std::string_view dos_path, std::size_t max_bytes) override;
  int write(std::string_view dos_path, std::span<const std::uint8_t> bytes) override;

  const DriveMap& drives() const { return drives_; }

 private:
  DriveMap drives_;
};

}  // namespace orvk20::platform

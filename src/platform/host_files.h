#pragma once
// Files on the host file system, reached through DOS paths and the drive map.
#include <functional>
#include <string>
#include <vector>

#include "platform/drive_map.h"
#include "platform/files.h"

namespace orvk20::platform {

class HostFiles : public Files {
 public:
  // `data_folders`: where read_data_file looks after the start directory, in
  // order (see data_folders.h).
  HostFiles(DriveMap drives, const CriticalErrors& critical, std::vector<std::string> data_folders = {});

  std::optional<std::string> host_path(std::string_view dos_path) const override;
  bool exists(std::string_view dos_path) override;
  std::optional<FileInfo> stat(std::string_view dos_path) override;
  int rename(std::string_view from, std::string_view to) override;
  int remove(std::string_view dos_path) override;
  ReadResult read(std::string_view dos_path, std::size_t max_bytes) override;
  int write(std::string_view dos_path, std::span<const std::uint8_t> bytes) override;
  Result<std::unique_ptr<OpenFile>> open(std::string_view dos_path, OpenMode mode) override;
  FreeSpace free_space(std::string_view dos_directory) override;
  DriveInfo drive_info(char drive_letter) override;
  char current_drive() const override { return drives_.current_drive(); }
  Outcome keep_copy(std::string_view folder, std::string_view name, std::span<const std::uint8_t> bytes) override;
  ReadResult read_data_file(std::string_view name, std::size_t max_bytes, const DataFileCheck& usable) override;

  const DriveMap& drives() const { return drives_; }

 private:
  // Resolves the path and runs the operation on the host path; carries out
  // the critical-error handler's answer. The operation returns a DOS code.
  int attempt(std::string_view dos_path, const std::function<int(const std::string&)>& operation);

  DriveMap drives_;
  const CriticalErrors& critical_;
  std::vector<std::string> data_folders_;
};

}  // namespace orvk20::platform

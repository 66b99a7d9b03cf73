#pragma once
// Files as the program sees them: DOS paths on drives that the drive map
// places in host directories, and DOS error codes. Operations that meet a
// critical error ask the platform's critical-error handler, and are retried
// or failed as it answers.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/critical_error.h"
#include "platform/outcome.h"

namespace orvk20::platform {

namespace dos_error {
inline constexpr int kNone = 0;
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidDrive = 15;
inline constexpr int kNotSameDevice = 17;
inline constexpr int kWriteProtected = 19;
inline constexpr int kNotReady = 21;
inline constexpr int kSeekError = 25;
inline constexpr int kOutOfPaper = 28;
inline constexpr int kGeneralFailure = 31;
inline constexpr int kSharingViolation = 32;
inline constexpr int kLockViolation = 33;
inline constexpr int kDiskFull = 39;
inline constexpr int kFileExists = 80;
}  // namespace dos_error

struct ReadResult {
  int error = dos_error::kNone;
  std::vector<std::uint8_t> bytes;
};

struct FreeSpace {
  int error = dos_error::kNone;
  std::uint64_t bytes = 0;
};

struct FileInfo {
  std::uint64_t size = 0;
  bool is_directory = false;
};

struct DriveInfo {
  int error = dos_error::kNone;  // kInvalidDrive for a letter the map lacks
  bool removable = false;
  bool disk_present = false;
  std::uint64_t free_bytes = 0;
};

// read: an existing file, read only. read_write: an existing file. create: a
// new file, or an existing one emptied. create_new: a new file only, made in
// one step so that of two programs creating it one gets kFileExists.
enum class OpenMode { read, read_write, create, create_new };

// A file open for random access. Every operation returns a DOS error code.
class OpenFile {
 public:
  virtual ~OpenFile() = default;
  // Reads up to out.size() bytes at offset; got is what was read (less at
  // the end of the file).
  virtual int read_at(std::uint64_t offset, std::span<std::uint8_t> out, std::size_t& got) = 0;
  // Writes all the bytes at offset, or fails.
  virtual int write_at(std::uint64_t offset, std::span<const std::uint8_t> bytes) = 0;
  virtual std::uint64_t size() = 0;
  // Makes what was written durable.
  virtual int sync() = 0;
  // An exclusive lock on the whole file that other programs honour, also on
  // network file systems; waited for up to `wait`, then kLockViolation.
  virtual int lock(std::chrono::milliseconds wait) = 0;
  virtual void unlock() = 0;
};

class Files {
 public:
  virtual ~Files() = default;

  // Host path of a DOS path, or nothing when it leaves its drive, names an
  // unknown drive or is not a valid DOS path. Missing components are given
  // their upper-case DOS names.
  virtual std::optional<std::string> host_path(std::string_view dos_path) const = 0;

  virtual bool exists(std::string_view dos_path) = 0;
  virtual std::optional<FileInfo> stat(std::string_view dos_path) = 0;
  // Replaces an existing target in one step.
  virtual int rename(std::string_view from, std::string_view to) = 0;
  virtual int remove(std::string_view dos_path) = 0;

  // Reads at most max_bytes from the start of the file.
  virtual ReadResult read(std::string_view dos_path, std::size_t max_bytes) = 0;
  // Replaces the file as a whole: a failure leaves the old content.
  virtual int write(std::string_view dos_path, std::span<const std::uint8_t> bytes) = 0;
  // Only regular files are opened; fails with the DOS error code and its text.
  virtual Result<std::unique_ptr<OpenFile>> open(std::string_view dos_path, OpenMode mode) = 0;

  // Bytes free to the program on the file system that holds the directory.
  virtual FreeSpace free_space(std::string_view dos_directory) = 0;
  // The drive's kind, whether its disk is in and its free space. A drive
  // without its disk asks the critical-error handler first.
  virtual DriveInfo drive_info(char drive_letter) = 0;
  // The drive whose current directory holds the paths without a drive.
  virtual char current_drive() const = 0;

  // Keeps a copy in `folder` of the start directory (made when missing) under a
  // host file name that need not be a DOS name; never asks the critical-error
  // handler. A folder that is a link out of the start directory is not
  // followed. Fails with why ("HISTORY: No space left on device").
  virtual Outcome keep_copy(std::string_view folder, std::string_view name, std::span<const std::uint8_t> bytes) = 0;

  // One of the program's own data files (such as its help file): the first
  // copy that `usable` accepts, looked for in the start directory and then in
  // the program's data folders; a damaged copy gives way to the next one. When
  // no copy is accepted, the first one found (or why none could be read).
  using DataFileCheck = std::function<bool(std::span<const std::uint8_t>)>;
  virtual ReadResult read_data_file(std::string_view name, std::size_t max_bytes, const DataFileCheck& usable) = 0;
};

}  // namespace orvk20::platform

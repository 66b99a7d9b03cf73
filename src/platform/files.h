#pragma once
// Files as the program sees them: DOS paths on drives that the drive map
// places in host directories, DOS error codes, and the critical-error handler
// that decides whether a failing operation is retried, failed or ends the run.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvk20::platform {

namespace dos_error {
inline constexpr int kNone = 0;
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidDrive = 15;
inline constexpr int kWriteProtected = 19;
inline constexpr int kNotReady = 21;
inline constexpr int kSeekError = 25;
inline constexpr int kOutOfPaper = 28;
inline constexpr int kGeneralFailure = 31;
inline constexpr int kDiskFull = 39;
}  // namespace dos_error

// What DOS's extended error information held when the handler was called.
struct CriticalError {
  int code = 0;
  int error_class = 0;
  int action = 0;
  int locus = 0;
};

enum class CriticalAnswer { retry, fail, quit };
using CriticalHandler = std::function<CriticalAnswer(const CriticalError&)>;

struct ReadResult {
  int error = dos_error::kNone;
  std::vector<std::uint8_t> bytes;
};

struct FreeSpace {
  int error = dos_error::kNone;
  std::uint64_t bytes = 0;
};

class Files {
 public:
  virtual ~Files() = default;

  // Host path of a DOS path, or nothing when it leaves its drive, names an
  // unknown drive or is not a valid DOS path. Missing components are given
  // their upper-case DOS names.
  virtual std::optional<std::string> host_path(std::string_view dos_path) const = 0;

  // Reads at most max_bytes from the start of the file.
  virtual ReadResult read(std::string_view dos_path, std::size_t max_bytes) = 0;
  // Replaces the file as a whole: a failure leaves the old content.
  virtual int write(std::string_view dos_path, std::span<const std::uint8_t> bytes) = 0;
  // Bytes free to the program on the file system that holds the directory.
  virtual FreeSpace free_space(std::string_view dos_directory) = 0;
  // Keeps a copy in `folder` of the start directory (made when missing) under a
  // host file name that need not be a DOS name; never asks the critical-error
  // handler. False when the copy could not be kept.
  virtual bool keep_copy(std::string_view folder, std::string_view name, std::span<const std::uint8_t> bytes) = 0;

  void set_critical_handler(CriticalHandler handler) { critical_ = std::move(handler); }

 protected:
  // Asks the handler what to do about a critical error; without a handler the
  // operation fails.
  CriticalAnswer critical(const CriticalError& error) const {
    return critical_ ? critical_(error) : CriticalAnswer::fail;
  }

 private:
  CriticalHandler critical_;
};

}  // namespace orvk20::platform

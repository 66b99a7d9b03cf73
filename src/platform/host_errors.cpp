/*
 * Translates errno values into DOS codes and repeats an operation for as long as the
 * critical-error handler answers retry. with_retries passes each result through critical_error,
 * whose empty answer means the handler is not consulted.
 */
#include "platform/host_errors.h"

#include <cerrno>
#include <filesystem>

#include "platform/files.h"

namespace orvk20::platform {

int dos_code(int error) {
  switch (error) {
    case 0:
      return dos_error::kNone;
    case ENOENT:
      return dos_error::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return dos_error::kPathNotFound;
    case EXDEV:
      return dos_error::kNotSameDevice;
    case EROFS:
      return dos_error::kWriteProtected;
    case ENOMEDIUM:
    case ENXIO:
    case ENODEV:
      return dos_error::kNotReady;
    case EIO:
      return dos_error::kGeneralFailure;
    case EEXIST:
      return dos_error::kFileExists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return dos_error::kDiskFull;
    // Every errno without a case of its own, EACCES and EPERM among them, ends up here.
    default:
      return dos_error::kAccessDenied;
  }
}

int missing_or(int error, const std::string& host) {
  // ENOENT does not say which part of the path is absent. For /c/SUB/A.TXT the code is path not
  // found when /c/SUB is no directory, and file not found when only A.TXT is missing.
  if (error == ENOENT && !std::filesystem::is_directory(std::filesystem::path(host).parent_path())) {
    return dos_error::kPathNotFound;
  }
  return dos_code(error);
}

std::optional<CriticalError> critical_error(int code) {
  constexpr int kBlockDevice = 2;
  switch (code) {
    case dos_error::kWriteProtected:
      return CriticalError{code, 11, 7, kBlockDevice};  // media; retry after intervention
    case dos_error::kNotReady:
      return CriticalError{code, 2, 7, kBlockDevice};  // temporary situation
    case dos_error::kGeneralFailure:
      return CriticalError{code, 13, 4, kBlockDevice};  // unknown; abort after clean-up
    default:
      return std::nullopt;
  }
}

int with_retries(const CriticalErrors& critical, const std::function<int()>& operation) {
  for (;;) {
    int code = operation();
    // Success and ordinary errors give nullopt here, so they return without a question to the
    // handler.
    std::optional<CriticalError> error = critical_error(code);
    // Quit never comes back in practice: the handler ends the program itself.
    if (!error || critical.ask(*error) != CriticalAnswer::retry) return code;
  }
}

}  // namespace orvk20::platform

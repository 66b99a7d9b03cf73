/*
 * Opens paths without waiting on them and checks the type on the open descriptor, so the file
 * checked is the file used. Reading goes through the regular-file opener, while appending has its
 * own check that also lets character devices in. Failures leave through one helper, which pairs
 * the message with its errno value.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvk20::platform {

namespace {

Outcome file_failure(const std::string& path, int error) {
  return Outcome::failed(regular_file_error(path, error), error);
}

}  // namespace

Result<UniqueFd> open_regular_file(const std::string& path, int flags) {
  UniqueFd fd(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666));
  struct stat info {};
  // A FIFO without a reader refuses a non-blocking writer as a device would.
  if (!fd && errno == ENXIO && ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) errno = EINVAL;
  if (!fd) return file_failure(path, errno);
  // If fstat fails, info is still zeroed, so the mode matches no type and the result is EINVAL.
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return file_failure(path, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
  }
  return fd;
}

Result<UniqueFd> open_append_target(const std::string& path) {
  // O_NOCTTY keeps a terminal device named here from becoming the controlling terminal.
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
  if (!fd) return file_failure(path, errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !(S_ISREG(info.st_mode) || S_ISCHR(info.st_mode))) {
    return file_failure(path, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
  }
  return fd;
}

Result<std::vector<std::uint8_t>> read_regular_file(const std::string& path, std::size_t max_bytes) {
  const Result<UniqueFd> fd = open_regular_file(path, O_RDONLY);
  if (!fd) return fd.outcome();
  // The full max_bytes is allocated before reading, however short the file is.
  std::vector<std::uint8_t> bytes(max_bytes);
  std::size_t done = 0;
  while (done < max_bytes) {
    const ssize_t n = ::read(fd->get(), bytes.data() + done, max_bytes - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return file_failure(path, errno);
    if (n == 0) break;
    // A read may be short: with max_bytes 100, reads of 60 and then 0 leave 60 bytes.
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

std::string regular_file_error(const std::string& path, int error) {
  return path + ": " + (error == EINVAL ? "not a regular file" : std::strerror(error));
}

}  // namespace orvk20::platform

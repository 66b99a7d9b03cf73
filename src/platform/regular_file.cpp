#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/unique_fd.h"

namespace orvk20::platform {

int open_regular_file(const std::string& path, int flags) {
  UniqueFd fd(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666));
  struct stat info {};
  // A FIFO without a reader refuses a non-blocking writer as a device would.
  if (!fd && errno == ENXIO && ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) errno = EINVAL;
  if (!fd) return -1;
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return -1;
  }
  return fd.release();
}

int open_append_target(const std::string& path) {
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
  if (!fd) return -1;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !(S_ISREG(info.st_mode) || S_ISCHR(info.st_mode))) {
    errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return -1;
  }
  return fd.release();
}

int read_regular_file(const std::string& path, std::size_t max_bytes, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  const UniqueFd fd(open_regular_file(path, O_RDONLY));
  if (!fd) return errno;
  bytes.resize(max_bytes);
  std::size_t done = 0;
  int error = 0;
  while (done < max_bytes) {
    const ssize_t n = ::read(fd.get(), bytes.data() + done, max_bytes - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(error ? 0 : done);
  return error;
}

std::string regular_file_error(const std::string& path, int error) {
  return path + ": " + (error == EINVAL ? "not a regular file" : std::strerror(error));
}

}  // namespace orvk20::platform

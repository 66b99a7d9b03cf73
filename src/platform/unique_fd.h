#pragma once
// A file descriptor with one owner, closed once: by close(), whose result
// counts where a write is only done when the close is, or at the end of its
// owner's life, which leaves errno as it was.
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace orvk20::platform {

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() {
    const int saved = errno;
    close();
    errno = saved;
  }
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      close();
      fd_ = other.release();
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // The descriptor, no longer owned.
  int release() { return std::exchange(fd_, -1); }
  // 0, or the errno of a close that failed; nothing to close is 0.
  int close() {
    const int fd = release();
    return fd < 0 || ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_ = -1;
};

}  // namespace orvk20::platform

/*
 * Gives positioned reads and writes, size, sync and a whole-file lock on one owned descriptor,
 * with host errors turned into DOS codes. Reads, writes and syncs run inside with_retries()
 * together with the critical-error handler, while locking has a timed loop of its own. Offsets are
 * passed with each call, so no file position is shared between callers.
 */
#include "platform/host_open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/host_errors.h"
#include "platform/unique_fd.h"

namespace orvk20::platform {

namespace {

constexpr std::chrono::milliseconds kLockPoll{10};

class HostOpenFile final : public OpenFile {
 public:
  HostOpenFile(UniqueFd fd, const CriticalErrors& critical) : fd_(std::move(fd)), critical_(critical) {}

  int read_at(std::uint64_t offset, std::span<std::uint8_t> out, std::size_t& got) override {
    // Counted outside the lambda, so a repeated run goes on after the bytes already read. At the
    // end of the file the call succeeds with `got` below out.size().
    got = 0;
    return with_retries(critical_, [&] {
      while (got < out.size()) {
        ssize_t n = ::pread(fd_.get(), out.data() + got, out.size() - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return dos_code(errno);
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
      }
      return dos_error::kNone;
    });
  }

  int write_at(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
    std::size_t done = 0;
    return with_retries(critical_, [&] {
      while (done < bytes.size()) {
        ssize_t n = ::pwrite(fd_.get(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return dos_code(errno);
        done += static_cast<std::size_t>(n);
      }
      return dos_error::kNone;
    });
  }

  std::uint64_t size() override {
    struct stat info {};
    return ::fstat(fd_.get(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
  }

  int sync() override {
    return with_retries(critical_, [&] { return ::fsync(fd_.get()) == 0 ? dos_error::kNone : dos_code(errno); });
  }

  int lock(std::chrono::milliseconds wait) override {
    auto deadline = std::chrono::steady_clock::now() + wait;
    // Tries before looking at the clock, so a wait of 0 still makes one attempt. EAGAIN and EACCES
    // mean that another holder has the lock; other errors return at once.
    for (;;) {
      int error = set_lock(F_WRLCK);
      if (!error) return dos_error::kNone;
      if (error != EAGAIN && error != EACCES) return dos_code(error);
      if (std::chrono::steady_clock::now() >= deadline) return dos_error::kLockViolation;
      std::this_thread::sleep_for(kLockPoll);
    }
  }

  void unlock() override { set_lock(F_UNLCK); }

 private:
  // A lock on the open file itself, so that two opens in one process exclude
  // each other too; where the kernel lacks such locks, a process lock.
  int set_lock(short type) {
    // The zeroed start and length cover the whole file, however far it grows.
    struct flock whole {};
    whole.l_type = type;
    whole.l_whence = SEEK_SET;
    if (::fcntl(fd_.get(), F_OFD_SETLK, &whole) == 0) return 0;
    if (errno != EINVAL) return errno;
    whole.l_pid = 0;
    return ::fcntl(fd_.get(), F_SETLK, &whole) == 0 ? 0 : errno;
  }

  UniqueFd fd_;
  // Held by reference: the handler must outlive the file.
  const CriticalErrors& critical_;
};

}  // namespace

std::unique_ptr<OpenFile> open_host_file(UniqueFd fd, const CriticalErrors& critical) {
  return std::make_unique<HostOpenFile>(std::move(fd), critical);
}

}  // namespace orvk20::platform

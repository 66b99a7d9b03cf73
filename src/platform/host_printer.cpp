/*
 * Gathers printed bytes in a buffer and sends them to a file, a device or a shell command. The
 * first print opens the job, flush writes whenever the buffer fills, and end_job sends the rest,
 * closes the target, waits for a command to exit and resets the state for the next job. status_
 * keeps the first failure of a job: later bytes are refused until end_job has returned it. The
 * destructor ends a job that is still open.
 */
#include "platform/host_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <thread>

#include "platform/regular_file.h"

extern char** environ;

namespace orvk20::platform {

namespace {

namespace status = printer_status;

// Enough for a page; a job is written in few system calls.
constexpr std::size_t kBufferSize = 8192;

bool disk_full(int error) {
  return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

// A write that cannot kill the program with SIGPIPE when the command has
// gone: the signal is held back and, if this write raised it, taken away.
ssize_t write_quietly(int fd, const std::uint8_t* data, std::size_t size) {
  sigset_t pipe_signal;
  sigset_t old_mask;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &old_mask);
  sigset_t pending;
  sigpending(&pending);
  // A SIGPIPE that was already pending did not come from this write and must stay pending.
  bool was_pending = sigismember(&pending, SIGPIPE) == 1;
  ssize_t n = ::write(fd, data, size);
  // The calls below can change errno, which the caller needs from the write.
  int error = errno;
  if (n < 0 && error == EPIPE && !was_pending) {
    timespec no_wait{};
    while (sigtimedwait(&pipe_signal, nullptr, &no_wait) < 0 && errno == EINTR) {
    }
  }
  // The signal must be taken away before this line, or unblocking would deliver it.
  pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  errno = error;
  return n;
}

// A device answers whether it can be opened now.
std::uint8_t device_status(const std::string& path) {
  // O_NONBLOCK keeps the probe from waiting on the device, and O_NOCTTY keeps a terminal from
  // becoming the controlling one.
  int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == EAGAIN || errno == EBUSY ? status::kBusyTimeOut : status::kNotReady;
  ::close(fd);
  return status::kReady;
}

// Whether a job appended to this path could start now: a file that can be
// written, or made in its folder, on a disk that is not full.
std::uint8_t path_status(const std::string& path) {
  struct stat info {};
  bool exists = ::stat(path.c_str(), &info) == 0;
  if (exists && S_ISCHR(info.st_mode)) return device_status(path);
  std::filesystem::path folder = exists ? std::filesystem::path(path) : std::filesystem::path(path).parent_path();
  // A bare file name has an empty parent path, which means the current directory.
  if (folder.empty()) folder = ".";
  // Making a new file takes both write and search permission on the folder, hence W_OK and X_OK.
  if (exists ? !S_ISREG(info.st_mode) || ::access(path.c_str(), W_OK) != 0
             : ::access(folder.c_str(), W_OK | X_OK) != 0) {
    return status::kNotReady;
  }
  struct statvfs space {};
  if (::statvfs(folder.c_str(), &space) == 0 && space.f_bavail == 0) return status::kPaperOut;
  return status::kReady;
}

}  // namespace

HostPrinter::HostPrinter(std::string target, const CriticalErrors& critical, std::chrono::milliseconds device_wait)
    : target_(std::move(target)), critical_(critical), device_wait_(device_wait) {
  buffer_.reserve(kBufferSize);
}

HostPrinter::~HostPrinter() {
  end_job();
}

std::uint8_t HostPrinter::status() {
  // During a job the answer is the job's own state and the target is not probed. A command counts
  // as ready beforehand because it is started only by the first print.
  if (job_open_) return status_;
  return is_command() ? status::kReady : path_status(target_);
}

std::uint8_t HostPrinter::print(std::uint8_t byte) {
  if (!job_open_) open_job();
  // After a failed open the job stays open, so each further byte gets the same failure without
  // another attempt to open.
  if (status_ != status::kReady) return status_;
  buffer_.push_back(byte);
  if (buffer_.size() >= kBufferSize) flush();
  // Ready means accepted, not written: an error on buffered bytes shows up only with the byte that
  // fills the buffer, or in end_job.
  return status_;
}

std::uint8_t HostPrinter::end_job() {
  if (!job_open_) return status::kReady;
  flush();
  // The pipe must be closed before waitpid: a command that reads to the end of its input would
  // otherwise never exit, and both sides would wait.
  if (fd_ >= 0) {
    // close can report a write error that the system had put off.
    if (::close(fd_) != 0 && status_ == status::kReady) {
      status_ = disk_full(errno) ? status::kPaperOut : status::kFailed;
    }
    fd_ = -1;
  }
  if (command_ > 0) {
    int wait_status = 0;
    while (::waitpid(command_, &wait_status, 0) < 0 && errno == EINTR) {
    }
    // Death by a signal or a non-zero exit fails the job, unless an earlier failure is already
    // recorded.
    if ((!WIFEXITED(wait_status) || WEXITSTATUS(wait_status) != 0) && status_ == status::kReady) {
      status_ = status::kFailed;
    }
    command_ = -1;
  }
  job_open_ = false;
  std::uint8_t result = status_;
  status_ = status::kReady;
  return result;
}

void HostPrinter::open_job() {
  job_open_ = true;
  status_ = status::kReady;
  if (is_command()) {
    start_command();
  } else {
    open_path();
  }
}

// The command reads the job on its standard input; what it writes goes to
// /dev/null, for the screen belongs to the program.
void HostPrinter::start_command() {
  int pipe_ends[2];
  // O_CLOEXEC keeps the original pipe ends out of the command; if it held the write end, it would
  // never see the end of its input. The copy made by dup2 stays open.
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) {
    status_ = status::kFailed;
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // The actions run in order, so this has to follow the open to copy the new standard output.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigset_t pipe_signal;
  sigemptyset(&none);
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  // A child inherits the signal mask and ignored signals, so the command is given an empty mask
  // and the default SIGPIPE.
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &pipe_signal);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  // Drops the leading bar: |lp runs sh -c lp.
  std::string command = target_.substr(1);
  char sh[] = "sh";
  char dash_c[] = "-c";
  char* argv[] = {sh, dash_c, command.data(), nullptr};
  pid_t pid = -1;
  int error = posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_ends[0]);
  // With the read end closed here, a command that exits early shows up as EPIPE in flush. A
  // command the shell cannot find is not an error at this point; its exit code fails the job in
  // end_job.
  if (error != 0) {
    ::close(pipe_ends[1]);
    status_ = status::kFailed;
    return;
  }
  command_ = pid;
  fd_ = pipe_ends[1];
}

void HostPrinter::open_path() {
  fd_ = open_append_target(target_);
  if (fd_ < 0) status_ = errno == EAGAIN || errno == EBUSY ? status::kBusyTimeOut : status::kNotReady;
}

void HostPrinter::flush() {
  std::span<const std::uint8_t> rest(buffer_);
  std::optional<std::chrono::steady_clock::time_point> stalled_since;
  while (!rest.empty() && status_ == status::kReady) {
    ssize_t n = write_quietly(fd_, rest.data(), rest.size());
    if (n > 0) {
      rest = rest.subspan(static_cast<std::size_t>(n));
      // Any progress restarts the stall clock, so a slow device may take longer than device_wait_
      // in total.
      stalled_since.reset();
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      if (!stalled_since) stalled_since = std::chrono::steady_clock::now();
      if (!wait_writable(*stalled_since)) status_ = status::kBusyTimeOut;
    } else if (n < 0 && disk_full(errno)) {
      // On retry the status stays ready, and the loop writes the same remaining bytes again.
      if (critical_.ask(kPaperOutError) != CriticalAnswer::retry) status_ = status::kPaperOut;
    } else {
      status_ = status::kFailed;
    }
  }
  // Unsent bytes are dropped after a failure too, so they cannot leak into the next job.
  buffer_.clear();
}

// Some devices (a parallel port among them) cannot be polled and always look
// writable, so the wait is counted from the last progress and each poll is
// short.
bool HostPrinter::wait_writable(std::chrono::steady_clock::time_point stalled_since) {
  constexpr std::chrono::milliseconds kPollStep{50};
  auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - stalled_since);
  // With a wait of 20,000 ms, a stall of 19,980 ms still polls for the last 20 ms, and one of
  // 20,000 ms gives up.
  if (waited >= device_wait_) return false;
  pollfd device{fd_, POLLOUT, 0};
  int n = ::poll(&device, 1, static_cast<int>(std::min(kPollStep, device_wait_ - waited).count()));
  // A device that looks writable yet refuses data would otherwise make flush spin. True means try
  // the write again, not that the device is ready.
  if (n > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return true;
}

std::string printer_target_from_environment(const std::string& default_file) {
  const char* lpt1 = std::getenv("ORVK20_LPT1");
  // An empty variable counts as unset.
  return lpt1 && *lpt1 ? std::string(lpt1) : default_file;
}

}  // namespace orvk20::platform

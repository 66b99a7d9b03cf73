#include "platform/host_printer_command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <span>
#include <string_view>

#include "platform/atomic_file.h"
#include "platform/cp437.h"

extern char** environ;

namespace orvk20::platform {

namespace {

namespace status = printer_status;

constexpr std::size_t kMessageBytes = 4096;
constexpr int kPollMs = 20;
// How long an ended command may take to go before it is killed.
constexpr std::chrono::milliseconds kEndGrace{1000};

// The process group of the command now running, for the signal handlers.
std::atomic<pid_t> g_running_group{0};

char cp437_of(char32_t code) {
  if (code >= 0x20 && code < 0x7F) return static_cast<char>(code);
  if (code < 0x20) return ' ';
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    if (cp437_to_unicode(static_cast<std::uint8_t>(byte)) == code) return static_cast<char>(byte);
  }
  return '?';
}

// A command's UTF-8 message in the screen's code page; what cannot be shown
// there is "?".
std::string as_cp437(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    bool whole = length > 0 && i + length <= utf8.size();
    for (std::size_t k = 1; whole && k < length; ++k) {
      const auto next = static_cast<std::uint8_t>(utf8[i + k]);
      whole = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    out += whole ? cp437_of(code) : '?';
    i += whole ? length : 1;
  }
  return out;
}

// The first line the command wrote to its standard error, without the blanks around it.
std::string first_line(int fd) {
  char bytes[kMessageBytes];
  const ssize_t n = ::pread(fd, bytes, sizeof bytes, 0);
  if (n <= 0) return {};
  std::string_view text(bytes, static_cast<std::size_t>(n));
  text = text.substr(0, text.find('\n'));
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  text = text.substr(first, text.find_last_not_of(" \t\r") + 1 - first);
  return as_cp437(text);
}

bool reaped(pid_t pid, int& wait_status) {
  pid_t r = ::waitpid(pid, &wait_status, WNOHANG);
  while (r < 0 && errno == EINTR) r = ::waitpid(pid, &wait_status, WNOHANG);
  return r != 0;
}

// Ends the command and whatever it started: asked first, then killed.
void end_group(pid_t pid, int& wait_status) {
  ::kill(-pid, SIGTERM);
  const auto asked = std::chrono::steady_clock::now();
  while (!reaped(pid, wait_status)) {
    if (std::chrono::steady_clock::now() - asked >= kEndGrace) {
      ::kill(-pid, SIGKILL);
      while (::waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
      }
      return;
    }
    ::poll(nullptr, 0, kPollMs);
  }
}

}  // namespace

void end_running_print_command() {
  const pid_t group = g_running_group.load();
  if (group > 0) ::kill(-group, SIGTERM);
}

CommandPrinter::CommandPrinter(std::string command, Clock& clock, std::chrono::milliseconds time_allowed)
    : command_(std::move(command)), clock_(clock), time_allowed_(time_allowed) {}

std::uint8_t CommandPrinter::status() {
  return job_open_ ? status_ : status::kReady;
}

std::uint8_t CommandPrinter::end_job() {
  if (!job_open_) return status::kReady;
  flush();
  if (status_ == status::kReady) run();
  spool_.close();
  job_open_ = false;
  const std::uint8_t result = status_;
  status_ = status::kReady;
  return result;
}

std::uint8_t CommandPrinter::abandon_job() {
  buffer_.clear();
  spool_.close();
  job_open_ = false;
  status_ = status::kReady;
  return status::kReady;
}

void CommandPrinter::open_job() {
  job_open_ = true;
  status_ = status::kReady;
  failure_text_.clear();
  spool_ = UniqueFd(::memfd_create("orvk20-print-job", MFD_CLOEXEC));
  if (!spool_) {
    status_ = status::kFailed;
    failure_text_ = std::string("print job: ") + std::strerror(errno);
  }
}

void CommandPrinter::flush() {
  if (!buffer_.empty() && status_ == status::kReady) {
    if (const Outcome written = write_all(spool_.get(), buffer_); !written) {
      status_ = status::kFailed;
      failure_text_ = "print job: " + written.reason();
    }
  }
  buffer_.clear();
}

// The command reads the job on its standard input; its standard error is kept
// for the technician, its standard output goes to /dev/null, for the screen
// belongs to the program. It runs in a process group of its own, which is
// ended as a whole.
void CommandPrinter::run() {
  ::lseek(spool_.get(), 0, SEEK_SET);
  const UniqueFd errors(::memfd_create("orvk20-print-errors", MFD_CLOEXEC));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, spool_.get(), STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, errors ? errors.get() : STDOUT_FILENO, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigset_t pipe_signal;
  sigemptyset(&none);
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &pipe_signal);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  char sh[] = "sh";
  char dash_c[] = "-c";
  char* argv[] = {sh, dash_c, command_.data(), nullptr};
  pid_t pid = -1;
  const int error = posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    status_ = status::kFailed;
    failure_text_ = std::string("/bin/sh: ") + std::strerror(error);
  } else {
    g_running_group.store(pid);
    int wait_status = 0;
    const bool ended = wait_for(pid, wait_status);
    g_running_group.store(0);
    if (!ended) {
      status_ = status::kBusyTimeOut;
    } else if (!WIFEXITED(wait_status) || WEXITSTATUS(wait_status) != 0) {
      status_ = status::kFailed;
    }
    if (status_ != status::kReady && errors) failure_text_ = first_line(errors.get());
  }
}

// False when the command was ended: given up, or out of time.
bool CommandPrinter::wait_for(pid_t pid, int& wait_status) {
  const Clock::Duration started = clock_.monotonic();
  while (!reaped(pid, wait_status)) {
    if (give_up() || clock_.monotonic() - started >= time_allowed_) {
      end_group(pid, wait_status);
      return false;
    }
    ::poll(nullptr, 0, kPollMs);
  }
  return true;
}

}  // namespace orvk20::platform

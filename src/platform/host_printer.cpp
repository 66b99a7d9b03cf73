/*
 * Chooses the printer for an LPT1 target and implements the one that appends jobs to a file or
 * device. A job's bytes gather in buffer_; open_job() opens the target, flush() writes the buffer
 * out, and end_job() flushes, closes and hands back the job's status. The first failure stays in
 * status_ and stops further writing until the job ends. Between jobs, status() probes the path
 * instead. The folder and full-disk checks also serve the PDF printer.
 */
#include "platform/host_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <thread>

#include "platform/host_printer_command.h"
#include "platform/host_printer_pdf.h"
#include "platform/regular_file.h"

namespace orvk20::platform {

namespace {

namespace status = printer_status;

std::uint8_t disk_space_status(const std::string& path) {
  struct statvfs space {};
  // f_bavail counts the blocks open to ordinary users, so space reserved for root still reads as
  // full. If statvfs() fails, the disk is taken as ready.
  if (::statvfs(path.c_str(), &space) == 0 && space.f_bavail == 0) return status::kPaperOut;
  return status::kReady;
}

// A device answers whether it can be opened now.
std::uint8_t device_status(const std::string& path) {
  // O_NONBLOCK keeps the probe from hanging on a device that is not ready, and O_NOCTTY keeps a
  // terminal from becoming the controlling one.
  const UniqueFd fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd) return errno == EAGAIN || errno == EBUSY ? status::kBusyTimeOut : status::kNotReady;
  return status::kReady;
}

// Whether a job appended to this path could start now: a file that can be
// written, or made in its folder, on a disk that is not full.
std::uint8_t path_status(const std::string& path) {
  struct stat info {};
  bool exists = ::stat(path.c_str(), &info) == 0;
  if (exists && S_ISCHR(info.st_mode)) return device_status(path);
  // A bare file name has an empty parent, which folder_status() reads as ".".
  if (!exists) return folder_status(std::filesystem::path(path).parent_path().string());
  if (!S_ISREG(info.st_mode) || ::access(path.c_str(), W_OK) != 0) return status::kNotReady;
  return disk_space_status(path);
}

}  // namespace

bool disk_full(int error) {
  // A used-up quota and the file size limit count as a full disk too.
  return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

std::uint8_t folder_status(const std::string& folder) {
  const std::string where = folder.empty() ? "." : folder;
  struct stat info {};
  // Making a file in a folder needs both write and search permission on it.
  if (::stat(where.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || ::access(where.c_str(), W_OK | X_OK) != 0) {
    return status::kNotReady;
  }
  return disk_space_status(where);
}

std::unique_ptr<Printer> make_host_printer(const std::string& target, const CriticalErrors& critical, Clock& clock) {
  // The prefix is cut off: "pdf:out" gives the folder "out", "|lp" the command "lp". The handler
  // and the clock are kept by reference and must outlive the printer.
  if (target.starts_with("pdf:")) return std::make_unique<PdfPrinter>(target.substr(4), critical, clock);
  if (target.starts_with('|')) return std::make_unique<CommandPrinter>(target.substr(1), clock);
  return std::make_unique<FilePrinter>(target, critical);
}

FilePrinter::FilePrinter(std::string path, const CriticalErrors& critical, std::chrono::milliseconds device_wait)
    : path_(std::move(path)), critical_(critical), device_wait_(device_wait) {}

FilePrinter::~FilePrinter() {
  // Writes out what is still buffered; this has to happen here, as the base destructor can no
  // longer reach this class's flush().
  end_job();
}

std::uint8_t FilePrinter::status() {
  return job_open_ ? status_ : path_status(path_);
}

std::uint8_t FilePrinter::end_job() {
  if (!job_open_) return status::kReady;
  flush();
  // Closing can be the first to report a failed write. An earlier failure is kept, being nearer
  // the cause.
  if (const int error = fd_.close(); error != 0 && status_ == status::kReady) {
    status_ = disk_full(error) ? status::kPaperOut : status::kFailed;
  }
  job_open_ = false;
  std::uint8_t result = status_;
  status_ = status::kReady;
  return result;
}

void FilePrinter::open_job() {
  job_open_ = true;
  status_ = status::kReady;
  Result<UniqueFd> target = open_append_target(path_);
  if (target) {
    fd_ = std::move(*target);
  } else {
    status_ = target.code() == EAGAIN || target.code() == EBUSY ? status::kBusyTimeOut : status::kNotReady;
  }
}

void FilePrinter::flush() {
  std::span<const std::uint8_t> rest(buffer_);
  // Set at the first EAGAIN and cleared by any progress, so the time limit applies to one stall
  // and not to the whole job.
  std::optional<std::chrono::steady_clock::time_point> stalled_since;
  while (!rest.empty() && status_ == status::kReady) {
    ssize_t n = ::write(fd_.get(), rest.data(), rest.size());
    if (n > 0) {
      rest = rest.subspan(static_cast<std::size_t>(n));
      stalled_since.reset();
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      if (!stalled_since) stalled_since = std::chrono::steady_clock::now();
      if (!wait_writable(*stalled_since)) status_ = status::kBusyTimeOut;
    } else if (n < 0 && disk_full(errno)) {
      // A retry goes round the loop with the same unwritten rest.
      if (critical_.ask(kPaperOutError) != CriticalAnswer::retry) status_ = status::kPaperOut;
    } else {
      status_ = status::kFailed;
    }
  }
  // After a failure the unwritten bytes are dropped, so they cannot turn up in a later job.
  buffer_.clear();
}

// Some devices (a parallel port among them) cannot be polled and always look
// writable, so the wait is counted from the last progress and each poll is
// short.
bool FilePrinter::wait_writable(std::chrono::steady_clock::time_point stalled_since) {
  constexpr std::chrono::milliseconds kPollStep{50};
  auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - stalled_since);
  if (waited >= device_wait_ || give_up()) return false;
  pollfd device{fd_.get(), POLLOUT, 0};
  // With 20000 ms allowed and 19980 waited, this polls for 20 ms, not 50. A poll that times out
  // still returns true: the caller tries the write again, and the limit is checked on the next
  // call.
  int n = ::poll(&device, 1, static_cast<int>(std::min(kPollStep, device_wait_ - waited).count()));
  // Keeps a device that looks writable but refuses the bytes from spinning the loop.
  if (n > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return true;
}

std::string printer_target_from_environment(const std::string& default_file) {
  const char* lpt1 = std::getenv("ORVK20_LPT1");
  // A variable that is set but empty also gives the default file.
  return lpt1 && *lpt1 ? std::string(lpt1) : default_file;
}

}  // namespace orvk20::platform

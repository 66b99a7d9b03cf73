#pragma once
// LPT1 on the host: a file or device that each job is appended to, a command
// ("|lp") that each job is handed to, or a folder of PDF files ("pdf:DIR").
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/buffered_printer.h"
#include "platform/clock.h"
#include "platform/unique_fd.h"

namespace orvk20::platform {

// The printer that an LPT1 target names: "pdf:" and a folder, "|" and a
// command for /bin/sh, or a file or device path.
std::unique_ptr<Printer> make_host_printer(const std::string& target, const CriticalErrors& critical, Clock& clock);

// The LPT1 target from ORVK20_LPT1, or the default file when it is unset.
std::string printer_target_from_environment(const std::string& default_file);

// A file or device that each job is appended to.
class FilePrinter final : public BufferedPrinter {
 public:
  FilePrinter(std::string path, const CriticalErrors& critical,
              std::chrono::milliseconds device_wait = std::chrono::seconds(20));
  ~FilePrinter() override;
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;

  std::uint8_t status() override;
  std::uint8_t end_job() override;

 private:
  void open_job() override;
  void flush() override;
  bool wait_writable(std::chrono::steady_clock::time_point stalled_since);

  std::string path_;
  const CriticalErrors& critical_;
  std::chrono::milliseconds device_wait_;
  UniqueFd fd_;
};

// Whether new files could be written into the folder now: not ready when it
// is missing or not writable, out of paper when its disk is full.
std::uint8_t folder_status(const std::string& folder);

// The errors of a write that a printer reports as out of paper.
bool disk_full(int error);

}  // namespace orvk20::platform

#pragma once
// LPT1 on the host: a file or device that each job is appended to, or a
// command ("|lp") that each job is piped to.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace orvk20::platform {

class HostPrinter final : public Printer {
 public:
  // `target` is a file or device path, or "|" and a command for /bin/sh.
  HostPrinter(std::string target, const CriticalErrors& critical,
              std::chrono::milliseconds device_wait = std::chrono::seconds(20));
  ~HostPrinter() override;
  HostPrinter(const HostPrinter&) = delete;
  HostPrinter& operator=(const HostPrinter&) = delete;

  std::uint8_t status() override;
  std::uint8_t print(std::uint8_t byte) override;
  std::uint8_t end_job() override;

 private:
  bool is_command() const { return target_.starts_with('|'); }
  void open_job();
  void start_command();
  void open_path();
  // Sends the buffered bytes; a failure sets the status.
  void flush();
  bool wait_writable(std::chrono::steady_clock::time_point stalled_since);

  std::string target_;
  const CriticalErrors& critical_;
  std::chrono::milliseconds device_wait_;
  bool job_open_ = false;
  std::uint8_t status_ = printer_status::kReady;
  int fd_ = -1;
  pid_t command_ = -1;
  std::vector<std::uint8_t> buffer_;
};

// The LPT1 target from ORVK20_LPT1, or the default file when it is unset.
std::string printer_target_from_environment(const std::string& default_file);

}  // namespace orvk20::platform

#pragma once
// A printer that keeps the bytes of the job and fails on the byte or at the
// end of the job it is told to: for the printer layer without a platform.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/printer.h"

namespace orvk20::testing {

class RecordingPrinter : public platform::Printer {
 public:
  static constexpr std::uint8_t kReady = platform::printer_status::kReady;

  std::uint8_t status() override { return status_; }
  std::uint8_t print(std::uint8_t byte) override {
    if (fail_after_ >= 0 && static_cast<int>(current.size()) >= fail_after_) return failure_;
    current.push_back(static_cast<char>(byte));
    return kReady;
  }
  std::uint8_t end_job() override {
    jobs.push_back(current);
    current.clear();
    // A command still running is waited for while the layer lets it.
    if (waits_at_end && give_up()) return platform::printer_status::kBusyTimeOut;
    return end_status_;
  }
  std::uint8_t abandon_job() override {
    ++abandoned;
    current.clear();
    return kReady;
  }

  // Status bytes the port answers with.
  void set_status(std::uint8_t s) { status_ = s; }
  void fail_after(int bytes, std::uint8_t failure) {
    fail_after_ = bytes;
    failure_ = failure;
  }
  void fail_at_end(std::uint8_t s) { end_status_ = s; }

  std::string current;
  std::vector<std::string> jobs;
  int abandoned = 0;
  bool waits_at_end = false;

 private:
  std::uint8_t status_ = kReady;
  std::uint8_t end_status_ = kReady;
  int fail_after_ = -1;
  std::uint8_t failure_ = 0;
};

// Printed bytes as lines: CR LF ends a line, a form feed is kept as "\f".
inline std::vector<std::string> printed_lines(const std::string& bytes) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      lines.emplace_back();
      ++i;
    } else {
      lines.back() += bytes[i];
    }
  }
  return lines;
}

}  // namespace orvk20::testing

#pragma once
// The part the file and command printers share: a job opens on its first
// byte, its bytes are gathered and handed on a page or so at a time, and once
// it has failed its further bytes are dropped and the failure answered again.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/printer.h"

namespace orvk20::platform {

class BufferedPrinter : public Printer {
 public:
  std::uint8_t print(std::uint8_t byte) final;
  std::uint8_t print(std::span<const std::uint8_t> bytes) final;

 protected:
  // Enough for a page; a job is handed on in few system calls.
  static constexpr std::size_t kBufferSize = 8192;

  BufferedPrinter() { buffer_.reserve(kBufferSize); }
  // Opens a job: sets job_open_, and status_ to what opening it gave.
  virtual void open_job() = 0;
  // Hands on and clears buffer_; a failure sets status_.
  virtual void flush() = 0;

  bool job_open_ = false;
  std::uint8_t status_ = printer_status::kReady;
  std::vector<std::uint8_t> buffer_;
};

}  // namespace orvk20::platform

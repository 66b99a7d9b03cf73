/*
 * Both overloads end in the span one, which tests the status after opening and returns it after
 * flushing, so either failure shows at once.
 */
#include "platform/buffered_printer.h"

namespace orvk20::platform {

std::uint8_t BufferedPrinter::print(std::uint8_t byte) {
  return print(std::span(&byte, 1));
}

std::uint8_t BufferedPrinter::print(std::span<const std::uint8_t> bytes) {
  if (!job_open_) open_job();
  if (status_ != printer_status::kReady) return status_;
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  if (buffer_.size() >= kBufferSize) flush();
  return status_;
}

}  // namespace orvk20::platform

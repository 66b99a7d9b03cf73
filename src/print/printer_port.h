#pragma once
// The printer port the printer layer drives: BIOS-style status bytes.
#include <cstdint>

namespace orvk20::print {

namespace printer_bits {
inline constexpr std::uint8_t kTimeOut = 0x01;
inline constexpr std::uint8_t kIoError = 0x08;
inline constexpr std::uint8_t kOutOfPaper = 0x20;
// The bits that stop a job.
inline constexpr std::uint8_t kFailure = kTimeOut | kIoError | kOutOfPaper;
}  // namespace printer_bits

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  virtual std::uint8_t status() = 0;
  virtual std::uint8_t print(std::uint8_t byte) = 0;
  // Ends the job, handing it to the device or command.
  virtual std::uint8_t end_job() = 0;
};

}  // namespace orvk20::print

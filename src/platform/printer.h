#pragma once
// The first parallel printer as the PC's BIOS printer service offered it:
// one byte at a time, each answered with the printer's status byte.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/critical_error.h"

namespace orvk20::platform {

namespace printer_status {
inline constexpr std::uint8_t kTimeOut = 0x01;
inline constexpr std::uint8_t kIoError = 0x08;
inline constexpr std::uint8_t kSelected = 0x10;
inline constexpr std::uint8_t kOutOfPaper = 0x20;
inline constexpr std::uint8_t kAcknowledge = 0x40;
inline constexpr std::uint8_t kNotBusy = 0x80;

// What the printers of this platform answer.
inline constexpr std::uint8_t kReady = kNotBusy | kSelected;
// Switched off or cannot be reached: deselected, with the error line.
inline constexpr std::uint8_t kNotReady = kIoError;
// Still busy when the time allowed ran out.
inline constexpr std::uint8_t kBusyTimeOut = kSelected | kTimeOut;
// Selected, but the job failed.
inline constexpr std::uint8_t kFailed = kSelected | kIoError;
// A printer out of paper raises the error line too.
inline constexpr std::uint8_t kPaperOut = kSelected | kIoError | kOutOfPaper;
}  // namespace printer_status

// What the critical-error handler hears of a printer out of paper (a full
// disk, where the printer is a file): DOS's code 28, a temporary situation,
// retry after the user's intervention, a character device.
inline constexpr CriticalError kPaperOutError{28, 2, 7, 4};

class Printer {
 public:
  virtual ~Printer() = default;
  // The status between jobs: whether a job could start now. During a job,
  // the status of its last byte.
  virtual std::uint8_t status() = 0;
  // Sends one byte of the current job, opening the job if none is open;
  // returns the status after it. Once a job has failed, its further bytes
  // are dropped and the failure is answered again.
  virtual std::uint8_t print(std::uint8_t byte) = 0;
  // Sends the bytes one after the other as print does; the status after
  // the last, or after the one that failed.
  virtual std::uint8_t print(std::span<const std::uint8_t> bytes) {
    std::uint8_t status = printer_status::kReady;
    for (std::uint8_t byte : bytes) status = print(byte);
    return status;
  }
  // Closes the current job (a failed one too): the file or device is
  // closed, or the command's input is closed and the command waited for.
  // Returns the job's final status; ready when no job was open.
  virtual std::uint8_t end_job() = 0;
  // Closes a job the technician stopped: what has not reached paper yet is
  // dropped (a command is not started or is ended, a PDF is not kept).
  virtual std::uint8_t abandon_job() { return end_job(); }
  // What the printer said about the job that ended last, when it failed
  // (the first line a command wrote to its standard error); often nothing.
  virtual std::string failure_text() const { return {}; }

  // Asked now and then while a job waits on the printer (a device that takes
  // nothing, a command still running); true gives the job up.
  void set_give_up_check(std::function<bool()> check) { give_up_ = std::move(check); }

 protected:
  bool give_up() const { return give_up_ && give_up_(); }

 private:
  std::function<bool()> give_up_;
};

}  // namespace orvk20::platform

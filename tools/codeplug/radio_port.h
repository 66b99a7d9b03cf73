#pragma once
// The bus to a radio on a serial device, for read and program: the same
// transfer code as the service program, with its progress on standard error.
#include <memory>
#include <string>

#include "codeplug/image.h"
#include "platform/critical_error.h"
#include "platform/host_clock.h"
#include "platform/host_files.h"
#include "platform/serial_port.h"
#include "platform/stop_signals.h"
#include "radio/block_transfer.h"
#include "radio/bus_protocol.h"
#include "radio/history.h"

namespace orvk20::codeplug_tool {

class RadioPort {
 public:
  // The settings of the device are put back when done, and its exclusive claim dropped.
  // From now until then SIGINT, SIGTERM and SIGHUP stop the work between two steps.
  explicit RadioPort(const std::string& device);
  ~RadioPort();

  // Throw `Refused` with the bus error when the transfer fails, `Interrupted` when a signal stopped it.
  codeplug::codeplug_image read();
  radio::Compatibility check(const codeplug::radio_data& data);
  // False when all blocks were written but the radio did not answer its reset: it did not restart.
  bool program(const codeplug::codeplug_image& image);

  // Throws `Interrupted` once a signal has asked to stop, after resetting a stopped radio.
  void stop_if_asked();
  // False when the reset that ended the last transfer went unanswered: the radio stays stopped.
  bool restarted() const { return bus_->reset_status == 0; }

 private:
  class Display;
  class Progress;
  void warn_if_not_kept() const;
  [[noreturn]] void bus_failed(std::string_view doing, radio::BusStatus status);
  // "; 10 of 32 blocks were written: ..." after a program() that stopped part-way, else empty.
  std::string partly_programmed(radio::BusStatus status) const;

  platform::StopSignals stop_;
  std::string device_;
  platform::HostClock clock_;
  // Images read and programmed are kept in HISTORY in the current directory, as the program keeps them.
  platform::CriticalErrors critical_;
  platform::HostFiles files_;
  radio::HistoryFolder history_{files_, clock_};
  std::unique_ptr<Display> display_;
  std::unique_ptr<platform::SerialPorts> ports_;
  std::unique_ptr<radio::BusDriver> driver_;
  std::unique_ptr<radio::BusProtocol> bus_;
  int programmed_blocks_ = 0;  // the last block sent by the program() under way
};

}  // namespace orvk20::codeplug_tool

#pragma once
// The bus to a radio on a serial device, for read, program and clone: the same
// transfer code as the service program, telling of its work through a PortReport.
#include <memory>
#include <string>
#include <string_view>

#include "codeplug/image.h"
#include "codeplug/radio_data.h"
#include "platform/critical_error.h"
#include "platform/host_clock.h"
#include "platform/host_files.h"
#include "platform/serial_port.h"
#include "platform/stop_signals.h"
#include "radio/bus/block_transfer.h"
#include "radio/bus/bus_protocol.h"
#include "radio/bus/history.h"

namespace orvk20::codeplug_tool {

// How a RadioPort tells of its work.
class PortReport {
 public:
  virtual ~PortReport() = default;
  // Block `block` of `total` of a transfer ("reading", "programming") has crossed the wire.
  virtual void block(std::string_view verb, int block, int total) = 0;
  // The transfer under way has ended, complete or broken off.
  virtual void transfer_ended() = 0;
  // Something worth knowing that does not stop the work.
  virtual void remark(std::string_view text) = 0;
};

// The blocks on one line of standard error when that is a terminal (and not
// `quiet`), the remarks on lines of their own.
class StderrReport final : public PortReport {
 public:
  explicit StderrReport(bool quiet);
  void block(std::string_view verb, int block, int total) override;
  void transfer_ended() override;
  void remark(std::string_view text) override;

 private:
  bool show_blocks_;
  bool line_open_ = false;
};

// "0x0B": a byte as the tool's messages give it.
std::string hex_byte(unsigned value);

// Why a radio cannot be programmed with the codeplug of `data`: what differs.
std::string incompatibility(const radio::Compatibility& c, const codeplug::radio_data& data);

// Where the radio commands find a radio: the serial ports that hold its device,
// and the clock its bus waits on.
class RadioLines {
 public:
  virtual ~RadioLines() = default;
  // The ports with `device` as COM1; `report` hears of a trace that cannot be kept.
  virtual std::unique_ptr<platform::SerialPorts> open(const std::string& device, PortReport& report) = 0;
  // The pauses and time-outs of the bus to `device`, and the times of its HISTORY copies.
  virtual platform::Clock& clock(const std::string& device) = 0;
};

// The host's serial devices, in real time.
class HostLines final : public RadioLines {
 public:
  std::unique_ptr<platform::SerialPorts> open(const std::string& device, PortReport& report) override;
  platform::Clock& clock(const std::string&) override { return clock_; }

 private:
  platform::HostClock clock_;
};

class RadioPort {
 public:
  // The settings of the device are put back when done, and its exclusive claim dropped.
  // A signal caught by `stop` stops the work between two steps.
  RadioPort(const std::string& device, RadioLines& lines, const platform::StopSignals& stop, PortReport& report);
  ~RadioPort();

  // Throw `Refused` with the bus error when the transfer fails, `Interrupted` when a signal stopped it.
  codeplug::codeplug_image read();
  radio::Compatibility check(const codeplug::radio_data& data);
  // After a check that passed: the radio's serial number as its bytes hold it.
  std::string serial_number();
  // Sends a radio that is stopped but will not be programmed on its way.
  void release();
  // False when all blocks were written but the radio did not answer its reset: it did not restart.
  bool program(const codeplug::codeplug_image& image);
  // The blocks the last program() got into the radio, also when it failed.
  int blocks_written() const { return blocks_written_; }

  // Throws `Interrupted` once a signal has asked to stop, after resetting a stopped radio.
  void stop_if_asked();
  // False when the reset that ended the last transfer went unanswered: the radio stays stopped.
  bool restarted() const { return restarted_; }

 private:
  class Display;
  class Progress;
  void remark_if_not_kept(const platform::Outcome& history) const;
  [[noreturn]] void bus_failed(std::string_view doing, radio::BusStatus status);
  // "; 10 of 32 blocks were written: ..." after a program() that stopped part-way, else empty.
  std::string partly_programmed(radio::BusStatus status) const;

  const platform::StopSignals& stop_;
  PortReport& report_;
  std::string device_;
  platform::Clock& clock_;
  // Images read and programmed are kept in HISTORY in the current directory, as the program keeps them.
  platform::CriticalErrors critical_;
  platform::HostFiles files_;
  radio::HistoryFolder history_{files_, clock_};
  std::unique_ptr<Display> display_;
  std::unique_ptr<platform::SerialPorts> ports_;
  std::unique_ptr<radio::BusDriver> driver_;
  std::unique_ptr<radio::BusProtocol> bus_;
  int programmed_blocks_ = 0;  // the last block sent by the program() under way
  int blocks_written_ = 0;
  bool restarted_ = true;
};

}  // namespace orvk20::codeplug_tool

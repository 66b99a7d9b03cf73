#include "radio_port.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "codeplug/options.h"
#include "command.h"
#include "platform/linux_serial.h"

namespace orvk20::codeplug_tool {

std::string hex_byte(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value);
  return text;
}

std::string incompatibility(const radio::Compatibility& c, const codeplug::radio_data& data) {
  std::string why = "the radio cannot be programmed with this codeplug:";
  if (!c.family_ok)
    why += " model family " + hex_byte(c.model_family) + " in the radio, " +
           hex_byte(static_cast<unsigned>(data.model_family)) + " in the file;";
  if (!c.variant_ok)
    why += " model variant " + hex_byte(c.model_variant) + " in the radio, " +
           hex_byte(static_cast<unsigned>(data.model_variant)) + " in the file;";
  if (!c.options_ok) {
    constexpr unsigned kCompared = 0x0B;  // the reserved bit 2 is not compared
    why += " options (bits 0, 1, 3) " + hex_byte(c.options & kCompared) + " in the radio, " +
           hex_byte(codeplug::option_byte(data) & kCompared) + " in the file;";
  }
  why.pop_back();
  return why;
}

// The status area of the screen has no place here; only why the port is unusable is worth telling.
class RadioPort::Display final : public radio::BusDisplay {
 public:
  platform::PortProblem problem;
  void status_message(int, bool) override {}
  void status_lines(std::string_view, std::string_view) override {}
  void message_lines(std::string_view, std::string_view) override {}
  void beep() override {}
  void port_problem(const platform::PortProblem& why) override { problem = why; }
};

StderrReport::StderrReport(bool quiet) : show_blocks_(!quiet && ::isatty(STDERR_FILENO)) {}

void StderrReport::block(std::string_view verb, int block, int total) {
  if (!show_blocks_) return;
  line_open_ = block != total;
  std::cerr << '\r' << verb << " block " << block << " of " << total << (line_open_ ? "" : "\n") << std::flush;
}

void StderrReport::transfer_ended() {
  // A transfer that broke off leaves its line for the error to start afresh.
  if (line_open_) std::cerr << '\n';
  line_open_ = false;
}

void StderrReport::remark(std::string_view text) {
  std::cerr << "orvk20-codeplug: " << text << '\n';
}

class RadioPort::Progress final : public radio::TransferProgress {
 public:
  // `done` counts the blocks that crossed the wire.
  Progress(RadioPort& port, std::string_view verb, int& done) : port_(port), verb_(verb), done_(done) {}
  ~Progress() override { port_.report_.transfer_ended(); }
  void before_block(int, int) override { port_.stop_if_asked(); }
  void after_block(int block, int total) override {
    done_ = block;
    port_.report_.block(verb_, block, total);
  }

 private:
  RadioPort& port_;
  std::string_view verb_;
  int& done_;
};

std::unique_ptr<platform::SerialPorts> HostLines::open(const std::string& device, PortReport& report) {
  platform::SerialConfig config;
  config.com1 = device;
  config.com2.clear();
  config.trace_file = platform::serial_config_from_environment().trace_file;
  platform::LinuxSerial serial = platform::make_linux_serial_ports(config);
  if (!serial.trace) report.remark("no trace: " + serial.trace.reason());
  return std::move(serial.ports);
}

RadioPort::RadioPort(const std::string& device, RadioLines& lines, const platform::StopSignals& stop,
                     PortReport& report)
    : stop_(stop),
      report_(report),
      device_(device),
      clock_(lines.clock(device)),
      files_(platform::DriveMap(std::filesystem::current_path().string()), critical_),
      display_(std::make_unique<Display>()),
      ports_(lines.open(device, report)) {
  ports_->save_state();
  driver_ = std::make_unique<radio::BusDriver>(*ports_, clock_, [] { return 1; });
  bus_ = std::make_unique<radio::BusProtocol>(*driver_, *display_);
}

RadioPort::~RadioPort() {
  // This runs before the members are destroyed, so ports_ is still there to restore.
  ports_->restore_state();
}

std::string RadioPort::partly_programmed(radio::BusStatus status) const {
  const int written = radio::blocks_written(status, programmed_blocks_);
  if (written == 0 || written == radio::kProgramBlocks) return {};
  return "; " + std::to_string(written) + " of " + std::to_string(radio::kProgramBlocks) +
         " blocks were written: the radio is only partly programmed and must be programmed again before use";
}

void RadioPort::stop_if_asked() {
  const int signal = stop_.caught();
  if (signal == 0) return;
  std::string what = "the port is as it was";
  if (bus_->radio_stopped()) {
    what += bus_->bus_disconnect() == 0 ? " and the radio was reset" : " and the radio did not answer its reset";
  }
  what += partly_programmed(0);
  // Stopped in the middle of a program(): the blocks sent so far are in the radio.
  if (programmed_blocks_ != 0) blocks_written_ = radio::blocks_written(0, programmed_blocks_);
  throw Interrupted{signal, what};
}

void RadioPort::bus_failed(std::string_view doing, radio::BusStatus status) {
  stop_if_asked();
  std::string why = std::string(doing) + " failed: bus error" + std::string(radio::bus_error_text(status));
  if (radio::bus_error_text(status).empty()) why += " " + std::to_string(status);
  if (!display_->problem.empty()) why += " (" + display_->problem.text() + ")";
  why += partly_programmed(status);
  throw Refused(device_ + ": " + why);
}

codeplug::codeplug_image RadioPort::read() {
  codeplug::codeplug_image image{};
  int read_blocks = 0;
  Progress shown(*this, "reading", read_blocks);
  const radio::TransferEnd end = radio::upload(*bus_, image, shown, history_);
  if (end.status != 0) bus_failed("reading the radio", end.status);
  restarted_ = end.reset == 0;
  remark_if_not_kept(end.history);
  return image;
}

radio::Compatibility RadioPort::check(const codeplug::radio_data& data) {
  const radio::Compatibility c = radio::check_compatibility(*bus_, data);
  if (c.status != 0) bus_failed("reading the radio's model and options", c.status);
  // The radio is still stopped here, so a signal caught during the check also resets it.
  stop_if_asked();
  // The radio stays stopped after the check; a refused one is sent on its way.
  if (!c.ok()) bus_->bus_disconnect();
  return c;
}

std::string RadioPort::serial_number() {
  const radio::BusRead<std::string> serial = radio::read_serial_number(*bus_);
  if (serial.status != 0) bus_failed("reading the radio's serial number", serial.status);
  stop_if_asked();
  return serial.value;
}

void RadioPort::release() {
  if (bus_->radio_stopped()) bus_->bus_disconnect();
}

bool RadioPort::program(const codeplug::codeplug_image& image) {
  programmed_blocks_ = blocks_written_ = 0;
  radio::TransferEnd end;
  {
    Progress shown(*this, "programming", programmed_blocks_);
    end = radio::download(*bus_, image, shown, history_);
    blocks_written_ = radio::blocks_written(end.status, programmed_blocks_);
    if (end.status != 0) bus_failed("programming the radio", end.status);
  }
  programmed_blocks_ = 0;
  remark_if_not_kept(end.history);
  restarted_ = end.reset == 0;
  return restarted_;
}

void RadioPort::remark_if_not_kept(const platform::Outcome& history) const {
  if (!history) report_.remark("no copy kept in HISTORY: " + history.reason());
}

}  // namespace orvk20::codeplug_tool

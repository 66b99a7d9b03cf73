#pragma once
// Serial ports that bring the screen up to date before every wait on the line,
// so that what a transfer shows reaches the terminal while it runs.
#include <array>
#include <memory>
#include <optional>

#include "platform/serial_port.h"
#include "platform/video.h"

namespace orvk20::platform {

class PresentingSerialPorts final : public SerialPorts {
 public:
  PresentingSerialPorts(std::unique_ptr<SerialPorts> ports, Video& video) : ports_(std::move(ports)), video_(video) {}

  SerialPort* open(int com, PortProblem& problem) override;
  void close(int com) override;
  void save_state() override { ports_->save_state(); }
  void restore_state() override { ports_->restore_state(); }

 private:
  class Port final : public SerialPort {
   public:
    Port(SerialPort& port, Video& video) : port_(port), video_(video) {}
    void set_line(const LineFormat& format) override { port_.set_line(format); }
    void send(std::uint8_t ch) override { port_.send(ch); }
    std::optional<ReceivedChar> receive() override { return port_.receive(); }
    bool wait_readable(Clock::Duration timeout) override {
      video_.present();
      return port_.wait_readable(timeout);
    }
    PortProblem fault() const override { return port_.fault(); }

   private:
    SerialPort& port_;
    Video& video_;
  };

  std::unique_ptr<SerialPorts> ports_;
  Video& video_;
  std::array<std::optional<Port>, 2> wrapped_;
};

}  // namespace orvk20::platform

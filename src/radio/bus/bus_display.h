#pragma once
// What the bus protocol shows the technician: the two-line status area, the
// two-line message area and the beep. ScreenBusDisplay shows them on the
// screen; the command-line tool keeps only the port problem.
#include <string_view>

#include "platform/serial_port.h"

namespace orvk20::radio {

class BusDisplay {
 public:
  virtual ~BusDisplay() = default;
  // Numbered status message; 0 empties both lines in the normal colour.
  virtual void status_message(int number, bool highlighted) = 0;
  // Two lines of the protocol's own in the status area, highlighted, no pause.
  virtual void status_lines(std::string_view line1, std::string_view line2) = 0;
  // Two lines in the message area; two empty lines clear it.
  virtual void message_lines(std::string_view line1, std::string_view line2) = 0;
  virtual void beep() = 0;
  // The serial port cannot be used, and why. Comes right after the bus error
  // it caused is shown; the fixed texts stay as they are, so this needs a
  // place of its own. An empty problem once the port works again.
  virtual void port_problem(const platform::PortProblem& problem) = 0;
};

// Shows nothing: for the benchmarks and the fuzz targets.
class SilentBusDisplay final : public BusDisplay {
 public:
  void status_message(int, bool) override {}
  void status_lines(std::string_view, std::string_view) override {}
  void message_lines(std::string_view, std::string_view) override {}
  void beep() override {}
  void port_problem(const platform::PortProblem&) override {}
};

}  // namespace orvk20::radio

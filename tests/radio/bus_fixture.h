/*
 * Puts together a complete bus for one test. A test sets com_setting or attaches a device to a
 * port, then makes calls on the driver or the protocol. Afterwards it reads the bytes sent, the
 * virtual time passed and the display log.
 */
#pragma once
// A bus driver and protocol on an in-memory line with virtual time, and a
// display that writes down what it was asked to show.
#include <string>
#include <vector>

#include "platform/memory_serial.h"
#include "platform/virtual_clock.h"
#include "radio/bus/bus_protocol.h"

namespace orvk20::radio::testing {

struct RecordingDisplay final : BusDisplay {
  std::vector<std::string> log;
  void status_message(int number, bool highlighted) override {
    log.push_back("status " + std::to_string(number) + (highlighted ? " highlighted" : ""));
  }
  void status_lines(std::string_view l1, std::string_view l2) override {
    log.push_back("status lines " + std::string(l1) + "|" + std::string(l2));
  }
  void message_lines(std::string_view l1, std::string_view l2) override {
    log.push_back("message " + std::string(l1) + "|" + std::string(l2));
  }
  void beep() override { log.push_back("beep"); }
  void port_problem(const platform::PortProblem& problem) override { log.push_back("port " + problem.text()); }
  bool shows(const std::string& entry) const {
    for (const auto& e : log)
      if (e == entry) return true;
    return false;
  }
};

struct BusBench {
  // The order of the members matters, as later ones are built from earlier ones: ports needs the
  // clock, driver needs both, bus needs driver and display.
  platform::VirtualClock clock;
  platform::MemorySerialPorts ports{clock};
  int com_setting = 1;
  BusDriver driver{ports, clock, [this] { return com_setting; }};
  RecordingDisplay display;
  BusProtocol bus{driver, display};

  // Follows the port the driver is on now, so sent() shows another line after a change of port.
  platform::MemorySerialLine& line() { return ports.line(driver.bus_port()); }
  double seconds() { return std::chrono::duration<double>(clock.monotonic()).count(); }
  std::string sent() {
    const auto& s = line().sent();
    return {s.begin(), s.end()};
  }
};

}  // namespace orvk20::radio::testing

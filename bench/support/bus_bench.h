#pragma once
// What the bus benchmarks share: a display that shows nothing, the process's
// processor time, and the protocol's own minimum time for one exchange.
#include <time.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/host_clock.h"
#include "platform/linux_serial.h"
#include "radio/bus/bus_display.h"
#include "radio/bus/bus_driver.h"
#include "radio/bus/bus_protocol.h"
#include "tools/radiosim/sim_process.h"

namespace orvk20::bench {

inline double cpu_seconds() {
  timespec ts{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// The bus of the program on COM1, with orvk20-radiosim pacing the characters
// at the line's speed on the far side of a pseudo-terminal.
struct SimulatedBus {
  bool started() const { return !sim.path().empty(); }

  radiosim::SimulatorProcess sim{ORVK20_RADIOSIM, {"--wire-timing"}};
  platform::HostClock clock;
  std::unique_ptr<platform::SerialPorts> ports = open_ports(sim.path());
  radio::SilentBusDisplay display;
  radio::BusDriver driver{*ports, clock, [] { return 1; }};
  radio::BusProtocol bus{driver, display};

 private:
  static std::unique_ptr<platform::SerialPorts> open_ports(const std::string& com1) {
    return platform::make_linux_serial_ports({com1, "/nonexistent", ""}).ports;
  }
};

// The quiet ticks before the request, the characters of request and reply at
// the line's speed (7E1 is ten bits on the wire), and the silent character
// times after the reply.
inline double exchange_minimum(std::uint16_t baud, std::size_t request_chars, std::size_t reply_chars) {
  using std::chrono::duration;
  const radio::BusTiming t = radio::bus_timing(baud);
  return duration<double>(radio::BusDriver::ticks(radio::kBusQuietTicks, t.half_bit_count)).count() +
         static_cast<double>(request_chars + reply_chars) * 10.0 / baud +
         duration<double>(radio::BusDriver::ticks(radio::kBusDrainQuietChars, t.char_count)).count();
}

}  // namespace orvk20::bench

#pragma once
// COM1 and COM2 as Linux serial devices.
#include <memory>
#include <string>

#include "platform/outcome.h"
#include "platform/serial_port.h"

namespace orvk20::platform {

struct SerialConfig {
  std::string com1 = "/dev/ttyS0";
  std::string com2 = "/dev/ttyS1";
  std::string trace_file;  // empty: no trace
};

// ORVK20_COM1, ORVK20_COM2 and ORVK20_TRACE.
SerialConfig serial_config_from_environment();

struct LinuxSerial {
  std::unique_ptr<SerialPorts> ports;
  // Whether the trace file was opened; the ports work without it.
  Outcome trace;
};
LinuxSerial make_linux_serial_ports(const SerialConfig& config);

}  // namespace orvk20::platform

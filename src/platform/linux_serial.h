#pragma once
// COM1 and COM2 as Linux serial devices.
#include <memory>
#include <string>

#include "platform/serial_port.h"

namespace orvk20::platform {

struct SerialConfig {
  std::string com1 = "/dev/ttyS0";
  std::string com2 = "/dev/ttyS1";
  std::string trace_file;  // empty: no trace
};

// ORVK20_COM1, ORVK20_COM2 and ORVK20_TRACE.
SerialConfig serial_config_from_environment();

// trace_error says why the trace file could not be opened; the ports work without it.
std::unique_ptr<SerialPorts> make_linux_serial_ports(const SerialConfig& config, std::string& trace_error);

}  // namespace orvk20::platform

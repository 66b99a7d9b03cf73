/*
 * Formats port problems and counts the bits a character takes on the wire.
 */
#include "platform/serial_port.h"

namespace orvk20::platform {

std::string PortProblem::text() const {
  return empty() ? std::string() : device + ": " + reason;
}

int bits_per_char(const LineFormat& format) {
  // 8 data bits, no parity, 1 stop bit: 1+8+0+1 = 10.
  return 1 + format.data_bits + (format.parity == Parity::none ? 0 : 1) + format.stop_bits;
}

}  // namespace orvk20::platform

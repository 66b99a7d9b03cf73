/*
 * Adds up a character's bits: 8E2 gives 1 + 8 + 1 + 2 = 12.
 */
#include "platform/serial_port.h"

namespace orvk20::platform {

int bits_per_char(const LineFormat& format) {
  return 1 + format.data_bits + (format.parity == Parity::none ? 0 : 1) + format.stop_bits;
}

}  // namespace orvk20::platform

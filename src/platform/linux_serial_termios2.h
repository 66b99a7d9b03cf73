#pragma once
// termios2 and the port's error counters, kept apart because the kernel's
// header cannot live in one file with <termios.h>.
#include <cstdint>
#include <optional>

#include "platform/serial_port.h"

namespace orvk20::platform::tty {

// A port's whole setting, as recorded at start-up.
struct Saved {
  alignas(8) unsigned char bytes[64];
};

// Each returns 0, or the errno of the failure.
int save(int fd, Saved& out);
int restore(int fd, const Saved& saved);
// Raw input and output at any speed; parity and framing errors are marked
// in the input (0xFF 0x00 char), a real 0xFF comes doubled.
int set_raw_line(int fd, const LineFormat& format);
std::optional<std::uint32_t> speed(int fd);

struct ErrorCounts {
  std::uint64_t parity = 0;
  std::uint64_t framing = 0;  // breaks included
  std::uint64_t overrun = 0;
};
// Not every tty keeps counters (a pseudo-terminal does not).
std::optional<ErrorCounts> error_counts(int fd);

}  // namespace orvk20::platform::tty

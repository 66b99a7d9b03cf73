#pragma once
// The PC's two serial ports as the bus driver sees them: a line setting, one
// character out, received characters with the line-status bits of the UART,
// and a wait that ends when a character is there or the time is up.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/clock.h"

namespace orvk20::platform {

enum class Parity { none, odd, even, mark, space };

struct LineFormat {
  std::uint32_t baud = 9600;
  int data_bits = 8;
  Parity parity = Parity::none;
  int stop_bits = 1;
  bool operator==(const LineFormat&) const = default;
};

// Bits on the wire for one character: start, data, parity, stop.
int bits_per_char(const LineFormat& format);

// Line-status bits that come with a received character, as the UART reports them.
inline constexpr std::uint8_t kLineOverrun = 0x02;
inline constexpr std::uint8_t kLineParity = 0x04;
inline constexpr std::uint8_t kLineFraming = 0x08;
inline constexpr std::uint8_t kLineErrors = kLineOverrun | kLineParity | kLineFraming;

// Why a port cannot be used, and which device it is.
struct PortProblem {
  std::string reason;  // the system's text: "Permission denied"
  std::string device;  // "/dev/ttyUSB0"
  bool empty() const { return reason.empty(); }
  // "/dev/ttyUSB0: Permission denied"; empty when there is no problem.
  std::string text() const;
  bool operator==(const PortProblem&) const = default;
};

struct ReceivedChar {
  std::uint8_t ch = 0;  // masked to the line's data bits
  std::uint8_t line_status = 0;
};

class SerialPort {
 public:
  virtual ~SerialPort() = default;
  virtual void set_line(const LineFormat& format) = 0;
  virtual void send(std::uint8_t ch) = 0;
  // The next received character, without waiting.
  virtual std::optional<ReceivedChar> receive() = 0;
  // Waits until a character can be received or the time-out has passed.
  virtual bool wait_readable(Clock::Duration timeout) = 0;
  // Why the port stopped working (a vanished USB adapter, say); empty while it works.
  virtual PortProblem fault() const = 0;
};

class SerialPorts {
 public:
  virtual ~SerialPorts() = default;
  // COM1 or COM2 (com is 1 or 2). The port stays open and owned here until
  // close(); on failure the result is null and `problem` says why.
  virtual SerialPort* open(int com, PortProblem& problem) = 0;
  virtual void close(int com) = 0;
  // Records the settings of both ports; restore_state puts them back. Safe to
  // call restore more than once.
  virtual void save_state() = 0;
  virtual void restore_state() = 0;
};

}  // namespace orvk20::platform

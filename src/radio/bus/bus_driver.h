#pragma once
// The serial-bus driver: the line setting of the selected COM port, the bus
// time limits derived from its speed, and the character primitives under the
// bus protocol. Ticks are deadlines on the monotonic clock; every wait is the
// port's own wait, so a transfer costs next to no processor time.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "platform/clock.h"
#include "platform/serial_port.h"

namespace orvk20::radio {

using BusStatus = std::uint16_t;

// The bus status codes; 0 is success. Every failure is one of these, never an abort.
inline constexpr BusStatus kBusOk = 0;
inline constexpr BusStatus kBusParityError = 1;      // on a reply character
inline constexpr BusStatus kBusNoAcknowledge = 2;    // no reply start, or no silence after the reply
inline constexpr BusStatus kBusInterCharDelay = 3;   // a reply stopped between two characters
inline constexpr BusStatus kBusInvalidChecksum = 4;  // also a reply that does not answer the request
inline constexpr BusStatus kBusNoEcho = 5;           // shown as "Power Failure"
inline constexpr BusStatus kBusCollision = 6;        // a wrong echo, or a line error
inline constexpr BusStatus kBusBusy = 7;             // never quiet; shown as "Invalid Opcode"
inline constexpr BusStatus kBusNegativeAck = 8;
inline constexpr BusStatus kBusNoProgramAck = 9;  // sent by some radios, made by no operation here

inline constexpr std::uint16_t BUS_SLOW_BAUD = 952;
inline constexpr std::uint16_t BUS_FAST_BAUD = 7680;
inline constexpr std::uint8_t BUS_LINE_7E1 = 0x1A;
// What the main menu leaves the port at after SETUP: 9600, 8 data bits, no parity, 1 stop bit.
inline constexpr std::uint16_t SETUP_BAUD = 9600;
inline constexpr std::uint8_t SETUP_LINE_8N1 = 0x03;

// The bus time limits: quiet ticks before a request, the wait for each echo and
// for each reply character, and the silent character times that end a reply.
inline constexpr int kBusQuietTicks = 28;
inline constexpr int kBusEchoTicks = 128;
inline constexpr int kBusInterCharTicks = 255;
inline constexpr int kBusDrainQuietChars = 50;

struct BusTiming {
  std::uint16_t half_bit_count = 0;  // timer counts of one tick, about half a bit
  std::uint16_t char_count = 0;      // timer counts of one character-time tick
  std::uint16_t ticks_per_second = 0;
  std::uint32_t busy_timeout_ticks = 0;  // five seconds
};

// baud must be at least 1.
BusTiming bus_timing(std::uint16_t baud);

// A UART line-control byte as a line format (word length, stop bits, parity).
platform::LineFormat line_format(std::uint32_t baud, std::uint8_t line_control);

class BusDriver {
 public:
  // com_port_setting is the configuration's COM-port setting, read anew on
  // every bus_set_line: 2 selects COM2, anything else COM1.
  BusDriver(platform::SerialPorts& ports, platform::Clock& clock, std::function<int()> com_port_setting);

  // Start-up and exit: record and put back the settings of both ports.
  void bus_save_ports() { ports_.save_state(); }
  void bus_restore_ports() { ports_.restore_state(); }

  // Opens the selected port if need be; a port that cannot be opened acts
  // like a bus without an interface box.
  void bus_set_line(std::uint16_t baud, std::uint8_t line_control);

  const BusTiming& timing() const { return timing_; }
  std::uint16_t baud() const { return baud_; }
  // 1 or 2: the port of the last bus_set_line.
  int bus_port() const { return com_; }
  // Why the selected port is not usable; empty when it is.
  platform::PortProblem port_problem() const;

  // Each primitive returns its bus status, 0 on success.
  BusStatus bus_wait_quiet();
  BusStatus bus_send_char(std::uint8_t ch);
  BusStatus bus_wait_for_char(std::uint8_t ch);
  BusStatus bus_receive_chars(std::span<std::uint8_t> destination);
  BusStatus bus_drain();

  // The length of n ticks of `count` timer counts.
  static platform::Clock::Duration ticks(std::uint64_t n, std::uint16_t count);

 private:
  std::optional<platform::ReceivedChar> next_char(platform::Clock::Duration deadline);
  void discard_input();
  BusStatus wait_silence(platform::Clock::Duration quiet, platform::Clock::Duration budget, BusStatus failure);

  platform::SerialPorts& ports_;
  platform::Clock& clock_;
  std::function<int()> com_port_setting_;
  platform::SerialPort* port_ = nullptr;
  platform::PortProblem open_error_;
  int com_ = 1;
  std::uint16_t baud_ = 0;
  BusTiming timing_;
};

}  // namespace orvk20::radio

/*
 * Sets up the selected COM port and gives the bus protocol its character primitives, each bounded
 * by a time limit. bus_set_line must come first, because it opens the port and derives the timing
 * that the waits use. Nearly all waiting goes through next_char, which sleeps on the clock when no
 * port is open, so a missing port ends in the same time-outs as a silent bus.
 */
#include "radio/bus/bus_driver.h"

#include <algorithm>

namespace orvk20::radio {

namespace {

using platform::Clock;
using platform::LineFormat;
using platform::Parity;

constexpr std::uint32_t kTimerHz = 1'193'180;
constexpr std::uint32_t kUartClockBaud = 115'200;  // divisor 1

}  // namespace

BusTiming bus_timing(std::uint16_t baud) {
  BusTiming t;
  // At 952 baud this gives 626 timer counts, hence 13772 per character time, 1906 ticks per second
  // and 9530 ticks for the busy limit. At 7680 baud it gives 77, and the busy limit of 77475 ticks
  // no longer fits 16 bits.
  t.half_bit_count = static_cast<std::uint16_t>(1'000'000'000u / (std::uint32_t{baud} * 1676u));
  t.char_count = static_cast<std::uint16_t>(22u * t.half_bit_count);
  t.ticks_per_second = static_cast<std::uint16_t>(kTimerHz / t.half_bit_count);
  t.busy_timeout_ticks = 5u * t.ticks_per_second;
  return t;
}

// 0x1A gives 7 data bits (5 + 2), 1 stop bit and, with 0x08 and 0x10 set and 0x20 clear, even
// parity. 0x03 gives 8 data bits without parity.
LineFormat line_format(std::uint32_t baud, std::uint8_t line_control) {
  LineFormat f;
  f.baud = baud;
  f.data_bits = 5 + (line_control & 0x03);
  f.stop_bits = (line_control & 0x04) ? 2 : 1;
  const bool even = line_control & 0x10;
  if (!(line_control & 0x08))
    f.parity = Parity::none;
  else if (line_control & 0x20)
    f.parity = even ? Parity::space : Parity::mark;
  else
    f.parity = even ? Parity::even : Parity::odd;
  return f;
}

BusDriver::BusDriver(platform::SerialPorts& ports, Clock& clock, std::function<int()> com_port_setting)
    : ports_(ports), clock_(clock), com_port_setting_(std::move(com_port_setting)) {}

void BusDriver::bus_set_line(std::uint16_t baud, std::uint8_t line_control) {
  const int com = com_port_setting_() == 2 ? 2 : 1;
  // A port that failed (an interface box unplugged and plugged back in) is
  // opened afresh, as a port missing at start-up is.
  if (port_ && (com != com_ || !port_->fault().empty())) {
    ports_.close(com_);
    port_ = nullptr;
  }
  com_ = com;
  if (!port_) {
    open_error_ = {};
    port_ = ports_.open(com, open_error_);
  }
  baud_ = baud;
  timing_ = bus_timing(baud);
  // The UART runs at its clock over a whole divisor: 952 is really 952.07.
  const auto divisor = static_cast<std::uint16_t>(kUartClockBaud / baud);
  if (port_) port_->set_line(line_format(kUartClockBaud / divisor, line_control));
}

platform::PortProblem BusDriver::port_problem() const {
  return port_ ? port_->fault() : open_error_;
}

Clock::Duration BusDriver::ticks(std::uint64_t n, std::uint16_t count) {
  return Clock::Duration(n * count * 1'000'000'000ull / kTimerHz);
}

std::optional<platform::ReceivedChar> BusDriver::next_char(Clock::Duration deadline) {
  for (;;) {
    if (port_) {
      // Input is looked at before the clock, so a character that arrived during the wait is
      // returned even when the deadline has just passed.
      if (auto ch = port_->receive()) return ch;
    }
    const auto now = clock_.monotonic();
    if (now >= deadline) return std::nullopt;
    if (port_)
      port_->wait_readable(deadline - now);
    else
      clock_.sleep_for(deadline - now);
  }
}

void BusDriver::discard_input() {
  if (port_)
    while (port_->receive()) {
    }
}

BusStatus BusDriver::wait_silence(Clock::Duration quiet, Clock::Duration budget, BusStatus failure) {
  const auto give_up = clock_.monotonic() + budget;
  auto quiet_from = clock_.monotonic();
  for (;;) {
    const auto quiet_end = quiet_from + quiet;
    // Each character restarts the quiet period but not the budget. If the remaining budget is
    // shorter than a full quiet period, the wait ends at give_up with the failure code.
    if (!next_char(std::min(quiet_end, give_up))) return quiet_end <= give_up ? kBusOk : failure;
    quiet_from = clock_.monotonic();
  }
}

BusStatus BusDriver::bus_wait_quiet() {
  discard_input();
  // The whole wait, quiet ticks included, is bounded: a bus that never falls silent fails.
  return wait_silence(ticks(kBusQuietTicks, timing_.half_bit_count),
                      ticks(timing_.busy_timeout_ticks, timing_.half_bit_count), kBusBusy);
}

BusStatus BusDriver::bus_send_char(std::uint8_t ch) {
  // Old input must go first, or it would be taken for the echo of this character.
  discard_input();
  if (port_) port_->send(ch);
  const auto echo = next_char(clock_.monotonic() + ticks(kBusEchoTicks, timing_.half_bit_count));
  if (!echo) return kBusNoEcho;
  if (echo->line_status & platform::kLineErrors) return kBusCollision;
  return echo->ch == ch ? kBusOk : kBusCollision;
}

BusStatus BusDriver::bus_wait_for_char(std::uint8_t ch) {
  // About one second in all; other characters are skipped and do not extend it.
  const auto deadline = clock_.monotonic() + ticks(timing_.ticks_per_second, timing_.half_bit_count);
  for (;;) {
    const auto got = next_char(deadline);
    if (!got) return kBusNoAcknowledge;
    if (got->ch == ch) return kBusOk;
  }
}

BusStatus BusDriver::bus_receive_chars(std::span<std::uint8_t> destination) {
  for (auto& out : destination) {
    // Each character gets a fresh limit, about 134 ms at 952 baud. Characters stored before a
    // failure stay in the destination.
    const auto got = next_char(clock_.monotonic() + ticks(kBusInterCharTicks, timing_.half_bit_count));
    if (!got) return kBusInterCharDelay;
    // Parity is tested first so that it keeps its own status code instead of being reported as a
    // collision.
    if (got->line_status & platform::kLineParity) return kBusParityError;
    if (got->line_status & platform::kLineErrors) return kBusCollision;
    out = got->ch;
  }
  return kBusOk;
}

// Counts in character times: at 952 baud, about 0.58 s of silence within a budget of about 22 s.
BusStatus BusDriver::bus_drain() {
  return wait_silence(ticks(kBusDrainQuietChars, timing_.char_count),
                      ticks(timing_.ticks_per_second, timing_.char_count), kBusNoAcknowledge);
}

}  // namespace orvk20::radio

#pragma once
// Serial ports in memory, on a virtual clock: the program's side is a
// SerialPort; on the far side a device (a radio model, a test's script) hears
// each character when its last bit has crossed the line and puts characters on
// the line towards the program at the times it chooses.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/serial_port.h"
#include "platform/virtual_clock.h"

namespace orvk20::platform {

class MemorySerialLine;

class MemoryLineDevice {
 public:
  virtual ~MemoryLineDevice() = default;
  // ch, sent by the program, has fully arrived at time `at`.
  virtual void on_receive(MemorySerialLine& line, std::uint8_t ch, Clock::Duration at) = 0;
  // The program is about to look at the line up to `until`: a device that
  // talks unasked puts its characters on the line here.
  virtual void on_advance(MemorySerialLine& line, Clock::Duration until) = 0;
};

class MemorySerialLine final : public SerialPort {
 public:
  explicit MemorySerialLine(VirtualClock& clock) : clock_(clock) {}

  void attach(MemoryLineDevice* device) { device_ = device; }

  void set_line(const LineFormat& format) override;
  void send(std::uint8_t ch) override;
  std::optional<ReceivedChar> receive() override;
  bool wait_readable(Clock::Duration timeout) override;
  PortProblem fault() const override { return {}; }

  // The far side.
  const LineFormat& format() const { return format_; }
  Clock::Duration char_time() const;
  // ch arrives at the program no earlier than not_before and one character
  // time after the previous one at the earliest.
  void transmit(std::uint8_t ch, Clock::Duration not_before, std::uint8_t line_status = 0);
  // The nth character (from 1) that the program receives from now on carries these bits.
  void inject_line_status(std::size_t nth, std::uint8_t bits);

  // What the program did, for the tests to look at.
  const std::vector<std::uint8_t>& sent() const { return sent_; }
  const std::vector<LineFormat>& settings() const { return settings_; }
  void clear_record();

 private:
  struct Pending {
    Clock::Duration arrival;
    ReceivedChar ch;
  };
  void advance_device(Clock::Duration until);

  VirtualClock& clock_;
  MemoryLineDevice* device_ = nullptr;
  LineFormat format_;
  std::deque<Pending> incoming_;
  std::optional<Clock::Duration> last_arrival_;
  std::size_t received_count_ = 0;
  std::map<std::size_t, std::uint8_t> injected_;  // by received_count_
  std::vector<std::uint8_t> sent_;
  std::vector<LineFormat> settings_;
};

class MemorySerialPorts final : public SerialPorts {
 public:
  explicit MemorySerialPorts(VirtualClock& clock) : lines_{MemorySerialLine(clock), MemorySerialLine(clock)} {}

  MemorySerialLine& line(int com) { return lines_.at(com - 1); }
  // open() of this port fails with this problem from now on; an empty one lets it open.
  void refuse_open(int com, PortProblem problem) { refusal_.at(com - 1) = std::move(problem); }
  bool is_open(int com) const { return open_.at(com - 1); }

  SerialPort* open(int com, PortProblem& problem) override;
  void close(int com) override { open_.at(com - 1) = false; }
  void save_state() override;
  void restore_state() override;

 private:
  std::array<MemorySerialLine, 2> lines_;
  std::array<PortProblem, 2> refusal_;
  std::array<bool, 2> open_{};
  std::array<std::optional<LineFormat>, 2> saved_;
};

}  // namespace orvk20::platform

#include "platform/memory_serial.h"

#include <algorithm>

namespace orvk20::platform {

void MemorySerialLine::set_line(const LineFormat& format) {
  format_ = format;
  settings_.push_back(format);
}

Clock::Duration MemorySerialLine::char_time() const {
  // Multiplying before dividing keeps the fraction: 10 bits at 9600 baud are about 1.04 ms. The
  // baud rate must not be 0.
  return std::chrono::duration_cast<Clock::Duration>(std::chrono::seconds(bits_per_char(format_))) / format_.baud;
}

void MemorySerialLine::send(std::uint8_t ch) {
  sent_.push_back(ch);
  if (device_) device_->on_receive(*this, ch, clock_.monotonic() + char_time());
}

void MemorySerialLine::advance_device(Clock::Duration until) {
  if (device_) device_->on_advance(*this, until);
}

std::optional<ReceivedChar> MemorySerialLine::receive() {
  advance_device(clock_.monotonic());
  if (incoming_.empty() || incoming_.front().arrival > clock_.monotonic()) return std::nullopt;
  ReceivedChar ch = incoming_.front().ch;
  incoming_.pop_front();
  // The format in force on receipt decides the mask: with 7 data bits 0xC1 becomes 0x41.
  ch.ch &= static_cast<std::uint8_t>((1u << format_.data_bits) - 1);
  ++received_count_;
  // Injected bits are used once, then removed.
  if (const auto it = injected_.find(received_count_); it != injected_.end()) {
    ch.line_status |= it->second;
    injected_.erase(it);
  }
  return ch;
}

bool MemorySerialLine::wait_readable(Clock::Duration timeout) {
  // A negative time-out counts as zero.
  const auto deadline = clock_.monotonic() + std::max(timeout, Clock::Duration::zero());
  advance_device(deadline);
  if (!incoming_.empty() && incoming_.front().arrival <= deadline) {
    clock_.advance_to(incoming_.front().arrival);
    return true;
  }
  clock_.advance_to(deadline);
  return false;
}

void MemorySerialLine::transmit(std::uint8_t ch, Clock::Duration not_before, std::uint8_t line_status) {
  // Characters cannot overlap on the line. If the last arrived at 10 ms and takes 1.04 ms, one
  // wanted at 10 ms arrives at 11.04 ms. This also keeps the queue in order of arrival.
  const auto arrival = last_arrival_ ? std::max(not_before, *last_arrival_ + char_time()) : not_before;
  last_arrival_ = arrival;
  incoming_.push_back({arrival, {ch, line_status}});
}

void MemorySerialLine::inject_line_status(std::size_t nth, std::uint8_t bits) {
  // Keyed by absolute count: after 5 characters, nth 1 is stored under 6. Repeated calls for one
  // character combine their bits.
  injected_[received_count_ + nth] |= bits;
}

void MemorySerialLine::clear_record() {
  sent_.clear();
  settings_.clear();
}

SerialPort* MemorySerialPorts::open(int com, PortProblem& problem) {
  if (!refusal_.at(com - 1).empty()) {
    problem = refusal_[com - 1];
    return nullptr;
  }
  open_[com - 1] = true;
  return &lines_[com - 1];
}

void MemorySerialPorts::save_state() {
  for (std::size_t i = 0; i < lines_.size(); ++i) saved_[i] = lines_[i].format();
}

void MemorySerialPorts::restore_state() {
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (saved_[i]) lines_[i].set_line(*saved_[i]);
}

}  // namespace orvk20::platform

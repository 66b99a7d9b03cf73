#include "platform/linux_serial_marks.h"

#include <utility>

namespace orvk20::platform {

void MarkedInput::count_errors(std::uint64_t parity, std::uint64_t framing, bool overrun) {
  parity_ += parity;
  framing_ += framing;
  if (overrun) overrun_ = kLineOverrun;
}

std::uint8_t MarkedInput::mark_kind() {
  if (framing_ > 0) {
    --framing_;
    return kLineFraming;
  }
  // A parity error, or a port without counters: parity is what the bus reports first.
  if (parity_ > 0) --parity_;
  return kLineParity;
}

void MarkedInput::feed(std::span<const std::uint8_t> bytes) {
  raw_.insert(raw_.end(), bytes.begin(), bytes.end());
  std::size_t i = 0;
  while (i < raw_.size()) {
    ReceivedChar rc;
    if (raw_[i] != 0xFF) {
      rc.ch = raw_[i++];
    } else if (i + 1 >= raw_.size()) {
      break;
    } else if (raw_[i + 1] == 0xFF) {
      rc.ch = 0xFF;
      i += 2;
    } else if (i + 2 >= raw_.size()) {
      break;
    } else {
      rc.ch = raw_[i + 2];
      rc.line_status = mark_kind();
      i += 3;
    }
    rc.ch &= static_cast<std::uint8_t>((1u << data_bits_) - 1);
    // The character after the lost ones carries the overrun, as on the UART.
    rc.line_status |= std::exchange(overrun_, 0);
    ready_.push_back(rc);
  }
  raw_.erase(raw_.begin(), raw_.begin() + static_cast<std::ptrdiff_t>(i));
}

std::optional<ReceivedChar> MarkedInput::take() {
  if (ready_.empty()) return std::nullopt;
  const auto rc = ready_.front();
  ready_.pop_front();
  return rc;
}

}  // namespace orvk20::platform

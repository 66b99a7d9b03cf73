#pragma once
// The input of a tty that marks line errors (PARMRK): 0xFF 0xFF is a 0xFF,
// 0xFF 0x00 c is a c that came with a parity or framing error (or a break).
// The marks look alike; the port's error counters tell which it was.
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "platform/serial_port.h"

namespace orvk20::platform {

class MarkedInput {
 public:
  void set_data_bits(int bits) { data_bits_ = bits; }
  // Errors the port has counted since the last call, before the bytes they came with are fed.
  void count_errors(std::uint64_t parity, std::uint64_t framing, bool overrun);
  void feed(std::span<const std::uint8_t> raw);
  std::optional<ReceivedChar> take();
  bool empty() const { return ready_.empty(); }

 private:
  std::uint8_t mark_kind();

  int data_bits_ = 8;
  std::uint64_t parity_ = 0;
  std::uint64_t framing_ = 0;
  std::uint8_t overrun_ = 0;
  std::vector<std::uint8_t> raw_;  // an incomplete mark
  std::deque<ReceivedChar> ready_;
};

}  // namespace orvk20::platform

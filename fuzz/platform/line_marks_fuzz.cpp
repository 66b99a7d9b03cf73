// Any bytes from a tty that marks line errors, fed in any pieces: the characters that come
// out are those of a plain reading of the whole stream, marks included, whatever the split.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/linux_serial_marks.h"

namespace {

using orvk20::platform::kLineParity;
using orvk20::platform::ReceivedChar;

struct Expected {
  std::uint8_t ch;
  bool marked;
};

// 0xFF 0xFF is a 0xFF; 0xFF, any other byte and c is a marked c; an unfinished mark waits.
std::vector<Expected> plain_reading(const std::uint8_t* data, std::size_t size, std::uint8_t mask) {
  std::vector<Expected> out;
  for (std::size_t i = 0; i < size;) {
    if (data[i] != 0xFF) {
      out.push_back({static_cast<std::uint8_t>(data[i] & mask), false});
      i += 1;
    } else if (i + 1 < size && data[i + 1] == 0xFF) {
      out.push_back({static_cast<std::uint8_t>(0xFF & mask), false});
      i += 2;
    } else if (i + 2 < size) {
      out.push_back({static_cast<std::uint8_t>(data[i + 2] & mask), true});
      i += 3;
    } else {
      break;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int bits = 5 + data[0] % 4;
  const unsigned piece = 1 + data[1] % 16;
  data += 2;
  size -= 2;
  orvk20::platform::MarkedInput input;
  input.set_data_bits(bits);
  std::vector<ReceivedChar> got;
  for (std::size_t at = 0; at < size; at += piece) {
    const std::size_t n = std::min<std::size_t>(piece, size - at);
    input.feed({data + at, n});
    while (auto rc = input.take()) got.push_back(*rc);
  }
  const auto expected = plain_reading(data, size, static_cast<std::uint8_t>((1u << bits) - 1));
  if (got.size() != expected.size()) std::abort();
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (got[i].ch != expected[i].ch) std::abort();
    // Without error counts a mark reads as a parity error.
    if (got[i].line_status != (expected[i].marked ? kLineParity : 0)) std::abort();
  }
  return 0;
}

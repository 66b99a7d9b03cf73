// Any mix of typed characters, named keys, function keys and escape delays: what comes out
// is DOS console input (a character, or 0 and a scan code), an escape sequence never grows
// without bound, and an escape delay always settles what was pending.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/terminal_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using orvk20::platform::KeyDecoder;
  using orvk20::platform::NamedKey;
  KeyDecoder decoder;
  std::vector<std::uint8_t> out;
  const auto drain = [&] {
    while (auto byte = decoder.next()) out.push_back(*byte);
  };
  std::size_t fed = 0;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    const std::uint8_t kind = data[i], value = data[i + 1];
    switch (kind % 8) {
      case 0:
        decoder.named_key(static_cast<NamedKey>(value % 13));
        break;
      case 1:
        decoder.function_key(value % 24);
        break;
      case 2:
        decoder.escape_delay_passed();
        if (decoder.pending()) std::abort();
        break;
      case 3:  // beyond ASCII: code page 437 letters, line characters and what has no place there
        decoder.character(0x80 + static_cast<char32_t>(value) * 37);
        break;
      default:
        decoder.character(value & 0x7F);
        break;
    }
    ++fed;
    drain();
  }
  decoder.escape_delay_passed();
  drain();
  if (decoder.pending()) std::abort();
  // An escape sequence is at most 16 characters, typed back when it is none.
  if (out.size() > 16 * fed + 16) std::abort();
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] != 0) continue;
    if (++i >= out.size() || out[i] == 0) std::abort();
  }
  return 0;
}

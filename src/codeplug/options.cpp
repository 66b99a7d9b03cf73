/*
 * Majority vote and packing of the option byte, which p_pack stores in all three copies.
 */
#include "codeplug/options.h"

namespace orvk20::codeplug {

std::uint8_t voted_options(std::uint8_t first, std::uint8_t second, std::uint8_t third) {
  // A zero result also covers three differing copies; 0x03, 0x0B, 0x03 gives 0x03, so one damaged
  // copy is outvoted.
  const std::uint8_t vote = (first == second || first == third) ? first : (second == third ? second : 0);
  return vote == 0xFF ? 0 : vote;
}

std::uint8_t voted_options(const codeplug_image& image) {
  return voted_options(image[kOptionByteCopies[0]], image[kOptionByteCopies[1]], image[kOptionByteCopies[2]]);
}

std::uint8_t option_byte(const radio_data& d) {
  return static_cast<std::uint8_t>((d.opt_advanced_paging ? 0x01 : 0) | (d.opt_dtmf_keypad ? 0x02 : 0) |
                                   (d.opt_reserved ? 0x04 : 0) | (d.opt_ptt_encoding ? 0x08 : 0));
}

}  // namespace orvk20::codeplug

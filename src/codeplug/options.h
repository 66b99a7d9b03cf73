#pragma once
// The radio's option byte, stored three times in the image: bit 0 advanced paging, bit 1 DTMF
// keypad, bit 2 reserved, bit 3 PTT encoding.
#include <cstdint>

#include "codeplug/image.h"
#include "codeplug/radio_data.h"

namespace orvk20::codeplug {

// Two of the three copies decide. When none agree, or the agreed byte is unprogrammed (0xFF),
// the radio has no options.
std::uint8_t voted_options(std::uint8_t first, std::uint8_t second, std::uint8_t third);
std::uint8_t voted_options(const codeplug_image& image);

// The byte packing stores from the four option flags; bits 4-7 are 0.
std::uint8_t option_byte(const radio_data& d);

}  // namespace orvk20::codeplug

#pragma once
#include <cstdint>

#include "codeplug/image.h"

namespace orvk20::codeplug {

// The radio's checksum over 0x000-0x0D1 and 0x100-0x1FE.
std::uint8_t p_cksum(const codeplug_image& image);

// Stores p_cksum in the last byte.
void set_image_checksum(codeplug_image& image);

}  // namespace orvk20::codeplug

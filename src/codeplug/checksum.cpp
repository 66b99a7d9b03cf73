/*
 * Adds bytes modulo 256 over two ranges that stop short of 0x1FF, so storing the sum there does
 * not alter it.
 */
#include "codeplug/checksum.h"

#include <numeric>

namespace orvk20::codeplug {

std::uint8_t p_cksum(const codeplug_image& image) {
  const auto first = std::accumulate(image.begin(), image.begin() + 0x0D2, 0u);
  const auto second = std::accumulate(image.begin() + 0x100, image.begin() + 0x1FF, 0u);
  return static_cast<std::uint8_t>(first + second);
}

void set_image_checksum(codeplug_image& image) {
  image[offset::image_checksum] = p_cksum(image);
}

}  // namespace orvk20::codeplug

#pragma once
// Images for the tests: filled with one byte or with seeded random bytes, always with a valid
// serial number.
#include <algorithm>
#include <random>
#include <string_view>

#include "codeplug/image.h"

namespace orvk20::codeplug::testing {

inline constexpr std::string_view kSerial = "2731234ABC";

inline void set_serial(codeplug_image& image, std::string_view serial) {
  std::copy(serial.begin(), serial.end(), image.begin() + offset::serial_number);
}

inline codeplug_image filled_image(std::uint8_t fill) {
  codeplug_image image;
  image.fill(fill);
  set_serial(image, kSerial);
  return image;
}

inline codeplug_image random_image(unsigned seed) {
  std::mt19937 rng(seed);
  codeplug_image image;
  for (auto& byte : image) byte = static_cast<std::uint8_t>(rng());
  set_serial(image, kSerial);
  return image;
}

}  // namespace orvk20::codeplug::testing

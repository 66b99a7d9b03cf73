/*
 * Gates unpacking: p_unpk refuses an image whose serial fails here before it changes any data.
 */
#include "codeplug/serial.h"

#include <algorithm>

#include "codeplug/image.h"
#include "codeplug/settings.h"

namespace orvk20::codeplug {

bool serial_number_valid(std::string_view serial) {
  // Comes first because begin() + 3 below needs that many characters.
  if (serial.size() != kSerialLength) return false;
  if (std::find(kSerialPrefixes.begin(), kSerialPrefixes.end(), serial.substr(0, 3)) == kSerialPrefixes.end())
    return false;
  return std::all_of(serial.begin() + 3, serial.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); });
}

}  // namespace orvk20::codeplug

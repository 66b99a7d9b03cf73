/*
 * Right-aligns the digits in a field one short of the width, then inserts the point: 1928 at width
 * 6 is " 1928", then " 192.8".
 */
#include "codeplug/text.h"

#include <algorithm>

namespace orvk20::codeplug {

std::string tenths_text(std::int32_t v, std::size_t width, char fill) {
  const std::string digits = std::to_string(v);
  std::string body(width - 1, fill);
  if (digits.size() > body.size()) return std::string(width, kOverflow);
  body.replace(body.size() - digits.size(), digits.size(), digits);
  body.insert(body.size() - 1, 1, '.');
  return body;
}

}  // namespace orvk20::codeplug

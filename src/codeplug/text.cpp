/*
 * Fills from the right, then inserts the point before the last digit: 12345 at width 5 keeps 2345
 * and becomes 234.5.
 */
#include "codeplug/text.h"

#include <algorithm>

namespace orvk20::codeplug {

std::string tenths_text(std::int32_t v, std::size_t width, char fill) {
  const std::string digits = std::to_string(v);
  std::string body(width - 1, fill);
  const std::size_t n = std::min(digits.size(), body.size());
  body.replace(body.size() - n, n, digits, digits.size() - n, n);
  body.insert(body.size() - 1, 1, '.');
  return body;
}

}  // namespace orvk20::codeplug

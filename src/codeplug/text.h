#pragma once
// Display texts shared by the tables, the screens and the report, and the one upper-casing of the
// program: ASCII letters only, as DOS does it, so that code-page characters stay as they are.
#include <cstdint>
#include <string>

namespace orvk20::codeplug {

template <class Char>
constexpr Char upcase(Char c) {
  return c >= 'a' && c <= 'z' ? static_cast<Char>(c - 'a' + 'A') : c;
}

// A value held in tenths as exactly `width` (at least 2) characters, "." before the last digit:
// (1928, 6, ' ') is " 192.8", (0, 6, ' ') is "    .0". A value with more digits than fit is
// `width` stars, never its last digits, which would read as another value.
std::string tenths_text(std::int32_t v, std::size_t width, char fill);
// What fills a number's field when the number does not fit.
inline constexpr char kOverflow = '*';

}  // namespace orvk20::codeplug

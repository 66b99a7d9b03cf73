#pragma once
// Display texts shared by the tables, the screens and the report.
#include <cstdint>
#include <string>

namespace orvk20::codeplug {

// A value held in tenths as exactly `width` (at least 2) characters, "." before the last digit:
// (1928, 6, ' ') is " 192.8", (0, 6, ' ') is "    .0". Digits that do not fit are lost from the left.
std::string tenths_text(std::int32_t v, std::size_t width, char fill);

}  // namespace orvk20::codeplug

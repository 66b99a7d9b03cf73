#pragma once
#include <string_view>

namespace orvk20::codeplug {

// An accepted three-digit prefix, then seven digits or upper-case letters.
bool serial_number_valid(std::string_view serial);

}  // namespace orvk20::codeplug

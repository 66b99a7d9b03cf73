#pragma once
// A field of a CSV line: quoted when it holds a comma, a quote or a line end.
#include <string>
#include <string_view>

namespace orvk20::codeplug_tool {

std::string csv_field(std::string_view text);

}  // namespace orvk20::codeplug_tool

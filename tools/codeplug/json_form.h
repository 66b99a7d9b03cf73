#pragma once
// The radio as JSON, keys named like the record fields:
// {"radio_header": {...}, "radio_data": {...}}.
#include <nlohmann/json.hpp>

#include "image_file.h"

namespace orvk20::codeplug_tool {

using json = nlohmann::ordered_json;

json to_json(const Unpacked& radio);
// The `radio_data` member of that form.
json data_json(const codeplug::radio_data& d);

// Objects one member a line, arrays and values on one line.
std::string pretty(const json& j, int indent = 0);

// Sets the fields that `j` names; refuses unknown keys and values of the wrong type or range.
void apply_json(const json& j, Unpacked& radio);

// A second copy of the model number that older files carry beside the header's: accepted on
// input, where it must name the same radio, and no longer written.
inline constexpr const char* kOlderModelNumber = "current_model_number";

}  // namespace orvk20::codeplug_tool

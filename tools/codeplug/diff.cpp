#include <iostream>

#include "command.h"
#include "json_form.h"

namespace orvk20::codeplug_tool {
namespace {

// One line per differing field, "record.field: A -> B", in the records' order; returns how many.
int print_differences(const json& a, const json& b, const std::string& prefix) {
  int differing = 0;
  for (const auto& [key, value] : a.items()) {
    const json& other = b.at(key);
    const std::string name = prefix.empty() ? key : prefix + "." + key;
    if (value.is_object()) {
      differing += print_differences(value, other, name);
    } else if (value != other) {
      std::cout << name << ": " << value.dump() << " -> " << other.dump() << '\n';
      ++differing;
    }
  }
  return differing;
}

}  // namespace

int diff(const CommandLine& line) {
  codeplug::codeplug_image image;
  const json first = to_json(unpack_image_file(line.operands[0], image));
  const json second = to_json(unpack_image_file(line.operands[1], image));
  // As diff(1): 1 when they differ, 2 (the command's refused status) for trouble.
  return print_differences(first, second, "") == 0 ? 0 : 1;
}

}  // namespace orvk20::codeplug_tool

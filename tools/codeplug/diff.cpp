/*
 * Turns two image files into JSON and walks both together, printing the fields that differ.
 */
#include <iostream>

#include "command.h"
#include "json_form.h"

namespace orvk20::codeplug_tool {
namespace {

// One line per differing field, "record.field: A -> B", in the records' order.
void print_differences(const json& a, const json& b, const std::string& prefix) {
  for (const auto& [key, value] : a.items()) {
    const json& other = b.at(key);
    const std::string name = prefix.empty() ? key : prefix + "." + key;
    // Only objects are entered. An array is compared and printed whole, even if one element
    // differs.
    if (value.is_object())
      print_differences(value, other, name);
    else if (value != other)
      std::cout << name << ": " << value.dump() << " -> " << other.dump() << '\n';
  }
}

}  // namespace

int diff(Args a) {
  expect_args(a, 2);
  // One buffer serves both files, as the first is already JSON when the second is loaded.
  codeplug::codeplug_image image;
  const json first = to_json(unpack_image_file(a[0], image));
  const json second = to_json(unpack_image_file(a[1], image));
  print_differences(first, second, "");
  return 0;
}

}  // namespace orvk20::codeplug_tool

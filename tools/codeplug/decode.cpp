/*
 * Prints one image file, or standard input, as indented JSON with a final newline.
 */
#include <iostream>

#include "command.h"
#include "json_form.h"

namespace orvk20::codeplug_tool {

int decode(const CommandLine& line) {
  codeplug::codeplug_image image;
  std::cout << pretty(to_json(unpack_image_file(line.operands[0], image))) << '\n';
  return 0;
}

}  // namespace orvk20::codeplug_tool

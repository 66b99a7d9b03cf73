#include "codeplug/pack.h"
#include "command.h"
#include "image_file.h"

namespace orvk20::codeplug_tool {

int repack(const CommandLine& line) {
  codeplug::codeplug_image image;
  Unpacked radio = unpack_image_file(line.operands[0], image);
  codeplug::p_pack(image, radio.data, radio.header);
  write_image(line.operands[1], image);
  return 0;
}

}  // namespace orvk20::codeplug_tool
